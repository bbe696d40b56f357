#pragma once

#include "SignInForm.h"

#include <QString>

// Signs in through the sign-in form, as a user does, as the demo company's account of `role`
// ("ADMIN", "MANAGER" or "EMPLOYEE") on the portal at `address`, and waits for the answer. True
// when the session is signed in.
bool signInAs(const veltan::session::SignInForm::Frame& frame, const QString& address,
              const QString& role, bool remember = false);
