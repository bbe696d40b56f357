# Tests of portal access: API client, session, persisted keys, cache, sign-in.
