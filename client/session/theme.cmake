# Theme, base controls and notifications.
set_source_files_properties(Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND VELTAN_SESSION_SOURCES
  Notifications.h Notifications.cpp
  IconImageProvider.h IconImageProvider.cpp
  BoxShadow.h BoxShadow.cpp
  GradientText.h GradientText.cpp
  TitleRules.h TitleRules.cpp
)
list(APPEND VELTAN_SESSION_QML
  Theme.qml
  ThemeText.qml
  Icon.qml
  AccentGlow.qml
  GradientButton.qml
  FieldIconButton.qml
  LabelledTextField.qml
  Spinner.qml
  LoadingOverlay.qml
  ScrollArea.qml
  NotificationCard.qml
  NotificationStack.qml
)
list(APPEND VELTAN_SESSION_LIBS Qt6::Svg)
