include_guard(GLOBAL)
# Test support: a manual clock; the window frame wired over a recording (or answering) network,
# temporary settings and an in-memory credential store; a stand-in portal that hangs or
# answers badly for the fault cases; a slow line to a real portal.
add_library(veltan_test_clock STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ManualScheduler.h ${CMAKE_CURRENT_LIST_DIR}/ManualScheduler.cpp)
target_include_directories(veltan_test_clock PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(veltan_test_clock PUBLIC veltan_shell)

add_library(veltan_test_access STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MemoryCredentialStore.h ${CMAKE_CURRENT_LIST_DIR}/MemoryCredentialStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestNetwork.h ${CMAKE_CURRENT_LIST_DIR}/TestNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessHarness.h ${CMAKE_CURRENT_LIST_DIR}/AccessHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FaultyPortal.h ${CMAKE_CURRENT_LIST_DIR}/FaultyPortal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThrottlingProxy.h ${CMAKE_CURRENT_LIST_DIR}/ThrottlingProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Waiting.h ${CMAKE_CURRENT_LIST_DIR}/QtPrinters.h)
target_include_directories(veltan_test_access PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(veltan_test_access PUBLIC veltan_test_clock veltan_frame Qt6::Network Qt6::Test)
