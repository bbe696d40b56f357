/*
 * Creates one administrator account from a configured or generated password and reports it on the
 * console. It does not check that the database is empty; that is up to the caller. The password is
 * printed only after the account is stored, and only if it was generated here.
 */
#include "app/bootstrap_admin.h"

#include "api/access_rules.h"
#include "api/portal_context.h"
#include "text/clock.h"

#include <cstdlib>
#include <sodium.h>
#include <stdexcept>

namespace veltan::portal {

namespace {

std::string generatedPassword() {
    constexpr std::string_view kAlphabet =
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password;
    for (int i = 0; i < 20; ++i) {
        // The alphabet leaves out l, o, I, O, 0 and 1, which are easily misread;
        // randombytes_uniform picks among its 56 characters without modulo bias.
        password += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))];
    }
    return password;
}

} // namespace

void createFirstAdministrator(PortalContext& context, const std::string& email,
                              std::ostream& console) {
    const char* configured = std::getenv("VELTAN_ADMIN_PASSWORD");
    // A variable set to an empty string counts as not set.
    const bool generated = configured == nullptr || *configured == '\0';
    const std::string password = generated ? generatedPassword() : std::string(configured);
    if (password.size() < 8) {
        throw std::invalid_argument("VELTAN_ADMIN_PASSWORD короче 8 символов");
    }
    context.storage.accounts.createAccount(email, context.hasher.hash(password),
                                           std::string(kRoleAdmin), currentTimeMs());
    console << "создан администратор " << email;
    if (generated) {
        console << " с паролем " << password << " (показан один раз)";
    }
    console << std::endl;
}

} // namespace veltan::portal
