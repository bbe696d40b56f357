/*
 * Drives a local SignInForm from filling in to the end of loading, then judges success by the
 * session.
 */
#include "DemoSignIn.h"

#include "Session.h"
#include "TestPortal.h"
#include "Waiting.h"

using namespace veltan::session;

bool signInAs(const SignInForm::Frame& frame, const QString& address, const QString& role,
              bool remember) {
    SignInForm form(frame);
    form.start();
    const TestPortal::Account account = TestPortal::demoAccount(role);
    form.setAddress(address);
    form.setEmail(account.email);
    form.setPassword(account.password);
    form.setRemember(remember);
    if (!form.canSubmit()) {
        return false;
    }
    form.submit();
    // The session is checked only after loading ends; a failed wait already gives false.
    return waitUntil([&] { return !form.loading(); }) && frame.session->signedIn();
}
