# Test support for portal access: a recording (or answering) network, the frame objects of
# portal access wired over temporary settings and an in-memory credential store, and a stand-in
# portal that hangs or answers badly for the fault cases.
add_library(veltan_test_access STATIC
  ${CMAKE_CURRENT_LIST_DIR}/TestNetwork.h ${CMAKE_CURRENT_LIST_DIR}/TestNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessHarness.h ${CMAKE_CURRENT_LIST_DIR}/AccessHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FaultyPortal.h ${CMAKE_CURRENT_LIST_DIR}/FaultyPortal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Waiting.h ${CMAKE_CURRENT_LIST_DIR}/QtPrinters.h)
target_include_directories(veltan_test_access PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(veltan_test_access PUBLIC veltan_session Qt6::Network Qt6::Test)
