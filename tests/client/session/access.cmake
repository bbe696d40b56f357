# Tests of portal access: API client, session, persisted keys, cache, sign-in.

veltan_add_gtest(test_session
  SOURCES test_session.cpp
  LIBS veltan_session Qt6::Test)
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
veltan_add_gtest(test_network_error_text
  SOURCES test_network_error_text.cpp
  LIBS veltan_test_access Qt6::Network)
veltan_add_gtest(test_sign_in_form
  SOURCES test_sign_in_form.cpp
  LIBS veltan_test_access)

# The real credential store, once with a private unlocked GNOME keyring and once with no D-Bus
# session at all. Not discovered per test: the wrapper has to start the keyring first.
add_executable(test_keychain_store test_keychain_store.cpp)
target_link_libraries(test_keychain_store PRIVATE veltan_qt_gtest_main veltan_test_access)
add_test(NAME test_keychain_store_with_keyring
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/run_in_keyring_session.sh
          $<TARGET_FILE:test_keychain_store>)
add_test(NAME test_keychain_store_without_store COMMAND test_keychain_store)
set_tests_properties(test_keychain_store_with_keyring PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTAN_KEYRING=available" TIMEOUT 120)
set_tests_properties(test_keychain_store_without_store PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTAN_KEYRING=missing;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/veltan-bus"
  TIMEOUT 120)

veltan_add_qmltest(test_sign_in_page
  SETUP sign_in_page_setup.cpp
  DIR ${CMAKE_CURRENT_SOURCE_DIR}/sign_in_page
  LIBS veltan_test_access)
