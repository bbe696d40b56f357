# Tests of the theme, base controls and notifications.
veltan_add_gtest(test_notifications
  SOURCES test_notifications.cpp
  LIBS veltan_session)
veltan_add_gtest(test_title_rules
  SOURCES test_title_rules.cpp
  LIBS veltan_session)
veltan_add_qmltest(test_theme_controls
  SETUP theme_qml_setup.cpp
  DIR ${CMAKE_CURRENT_SOURCE_DIR}/qml_theme
  LIBS veltan_session veltan_resources veltan_shellplugin veltan_sessionplugin)
