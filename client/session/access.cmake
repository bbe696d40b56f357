# Portal access: API client, session, persisted keys, screen-data cache, sign-in.
# GLOBAL: the tests link the session library from other directories.
find_package(Qt6Keychain REQUIRED GLOBAL)

list(APPEND VELTAN_SESSION_SOURCES
  AccessLog.h AccessLog.cpp
  ApiTypes.h ApiTypes.cpp
  ApiTransport.h ApiTransport.cpp
  NetworkErrorText.h NetworkErrorText.cpp
  ApiClient.h ApiClient.cpp
  ApiClientCache.h ApiClientCache.cpp
  CredentialStore.h
  KeychainCredentialStore.h KeychainCredentialStore.cpp
  PersistedKeys.h PersistedKeys.cpp
  RememberedLogin.h RememberedLogin.cpp
  Session.h Session.cpp
  NetworkWatch.h NetworkWatch.cpp
  QueryEntry.h QueryEntry.cpp
  QueryCache.h QueryCache.cpp
  ScreenQuery.h ScreenQuery.cpp FollowQuery.h JsonOf.h
  FieldChecks.h FieldChecks.cpp
  SignInAnswer.h SignInAnswer.cpp
  SignInForm.h SignInForm.cpp
  SignOut.h SignOut.cpp
  PortalAccess.h PortalAccess.cpp
)
list(APPEND VELTAN_SESSION_QML
  SignInPage.qml
)
list(APPEND VELTAN_SESSION_LIBS Qt6::Network qt6keychain)
