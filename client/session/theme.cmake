# Theme, base controls and notifications.
list(APPEND VELTAN_SESSION_SOURCES
  Notifications.h Notifications.cpp
)
list(APPEND VELTAN_SESSION_QML
  NotificationStack.qml
)
