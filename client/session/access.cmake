# Portal access: API client, session, persisted keys, screen-data cache, sign-in.
list(APPEND VELTAN_SESSION_QML
  SignInPage.qml
)
