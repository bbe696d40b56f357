# End-to-end tests of sign-in, the API client and the session.
