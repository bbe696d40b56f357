# Tests of portal access: API client, session, persisted keys, cache, sign-in.
include(${PROJECT_SOURCE_DIR}/tests/support/access.cmake)

veltan_add_gtest(test_field_checks
  SOURCES test_field_checks.cpp
  LIBS veltan_test_access)
veltan_add_gtest(test_api_client
  SOURCES test_api_client.cpp
  LIBS veltan_test_access)
veltan_add_gtest(test_persisted_keys
  SOURCES test_persisted_keys.cpp
  LIBS veltan_test_access)
veltan_add_gtest(test_query_cache
  SOURCES test_query_cache.cpp
  LIBS veltan_test_access)
veltan_add_gtest(test_sign_in_form
  SOURCES test_sign_in_form.cpp
  LIBS veltan_test_access)
