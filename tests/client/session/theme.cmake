# Tests of the theme, base controls and notifications.
veltan_add_gtest(test_notifications
  SOURCES test_notifications.cpp
  LIBS veltan_session)
