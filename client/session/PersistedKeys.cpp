/*
 * Keeps the portal address in plain settings and the refresh token in the credential store,
 * encoded together with the address it was stored under. Reading compares that address with the
 * current one, so the address must be set before a token is stored or read. Writing and removing
 * report back through signals, and their callbacks hold a guarded pointer because an answer may
 * arrive after this object is destroyed.
 */
#include "PersistedKeys.h"

#include "AccessLog.h"
#include "AppInfo.h"
#include "CredentialStore.h"
#include "Notifications.h"
#include "RememberedLogin.h"
#include "Scheduler.h"

#include <QPointer>
#include <QSettings>

using namespace veltan::ui;

namespace veltan::session {

using namespace veltan::shell;

namespace {

const QString portalUrlKey = QStringLiteral("portalUrl");
const QString refreshTokenKey = QStringLiteral("refreshToken");

} // namespace

PersistedKeys::PersistedKeys(std::unique_ptr<QSettings> settings, CredentialStore* store,
                             Scheduler* scheduler, Notifications* notifications, QObject* parent)
    : QObject(parent), m_settings(settings ? std::move(settings)
                                           : std::make_unique<QSettings>(QSettings::UserScope,
                                                                         veltan::app::identifier,
                                                                         veltan::app::identifier)),
      m_store(store), m_scheduler(scheduler), m_notifications(notifications) {}

PersistedKeys::~PersistedKeys() = default;

QString PersistedKeys::portalUrl() const {
    return m_settings->value(portalUrlKey).toString();
}

void PersistedKeys::setPortalUrl(const QString& address) {
    // An address never stored also reads as empty, so the contains check lets a first, empty
    // address still be written and signalled.
    if (m_settings->contains(portalUrlKey) && portalUrl() == address) {
        return;
    }
    m_settings->setValue(portalUrlKey, address);
    // Written out before the signal, so the address is not left waiting for a later automatic
    // save.
    m_settings->sync();
    emit portalUrlChanged();
}

void PersistedKeys::readRefreshToken(QObject* context,
                                     std::function<void(const QString& token)> done) {
    // Whichever comes first, the store's answer or the time limit, decides; the other is ignored.
    auto answered = std::make_shared<bool>(false);
    // The store callback and the timer each hold their own copy of this lambda, so the flag sits
    // behind a shared pointer that both copies see.
    auto finish = [answered, context = QPointer<QObject>(context),
                   done = std::move(done)](const QString& token) {
        if (std::exchange(*answered, true) || !context) {
            return;
        }
        done(token);
    };
    // The address is captured at the call, so changing portalUrl while the store works does not
    // alter what the token is compared with.
    m_store->read(refreshTokenKey, [finish,
                                    portalUrl = portalUrl()](CredentialStore::ReadResult result) {
        if (result.outcome == CredentialStore::Outcome::Unavailable) {
            qCInfo(accessLog) << "the credential store could not be read; signing in by the form";
        }
        // Every outcome but Done ends in an empty token; only an unavailable store is worth a log
        // line.
        if (result.outcome != CredentialStore::Outcome::Done) {
            finish(QString());
            return;
        }
        const auto remembered = decodeRememberedLogin(result.secret);
        // A secret that cannot be decoded is handled like one stored for another address: the
        // caller gets an empty token.
        if (!remembered || remembered->portalUrl != portalUrl) {
            qCInfo(accessLog) << "the remembered sign-in belongs to another portal address";
            finish(QString());
            return;
        }
        finish(remembered->refreshToken);
    });
    // Nothing cancels this timer when the store answers first; the flag then silences both the
    // warning and the second finish.
    m_scheduler->singleShot(readTimeoutMs, this, [finish, answered] {
        if (!*answered) {
            qCWarning(accessLog) << "the credential store did not answer in time; signing in by "
                                    "the form";
        }
        finish(QString());
    });
}

void PersistedKeys::storeRefreshToken(const QString& token) {
    m_store->write(refreshTokenKey, encodeRememberedLogin({portalUrl(), token}),
                   [self = QPointer<PersistedKeys>(this)](CredentialStore::Outcome outcome) {
                       if (!self) {
                           return;
                       }
                       const bool kept = outcome == CredentialStore::Outcome::Done;
                       if (!kept) {
                           qCWarning(accessLog) << "the credential store refused to keep the "
                                                   "refresh token";
                           self->m_notifications->error(rememberFailedText);
                       }
                       emit self->refreshTokenStored(kept);
                   });
}

void PersistedKeys::removeRefreshToken() {
    m_store->remove(refreshTokenKey,
                    [self = QPointer<PersistedKeys>(this)](CredentialStore::Outcome outcome) {
                        // Worked out before the guard is checked, so a failed removal is logged
                        // even when this object is gone; only the signal needs it.
                        const bool removed = outcome == CredentialStore::Outcome::Done;
                        if (!removed) {
                            qCWarning(accessLog) << "the credential store could not forget the "
                                                    "refresh token";
                        }
                        if (self) {
                            emit self->refreshTokenRemoved(removed);
                        }
                    });
}

} // namespace veltan::session
