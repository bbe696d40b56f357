# End-to-end tests of sign-in, the API client and the session.

# A real veltan-portal on a loopback port for any end-to-end test (tests/support/PortalProcess.h).
add_library(veltan_test_portal STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/PortalProcess.h
  ${PROJECT_SOURCE_DIR}/tests/support/PortalSuite.h
  ${PROJECT_SOURCE_DIR}/tests/support/PortalProcess.cpp)
target_include_directories(veltan_test_portal PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(veltan_test_portal PUBLIC Qt6::Core PRIVATE veltan_portal_launcher)
target_compile_definitions(veltan_test_portal PRIVATE
  VELTAN_PORTAL_BINARY="$<TARGET_FILE:veltan-portal>"
  VELTAN_DEMO_ACCOUNTS_FILE="${PROJECT_SOURCE_DIR}/portal/demo/accounts.json")
add_dependencies(veltan_test_portal veltan-portal)

veltan_add_gtest(test_session_e2e
  SOURCES test_session_e2e.cpp
  LIBS veltan_test_access veltan_test_portal)
