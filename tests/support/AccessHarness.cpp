/*
 * Builds a whole AppFrame on test doubles and gives tests shortcuts into its sign-in state. The
 * constructor fills one Options value, moves it into the frame, then listens for notification
 * rows. The other methods act on the running frame or go straight to the credential store, under
 * the same key and encoding for reading and writing.
 */
#include "AccessHarness.h"

#include "RememberedLogin.h"
#include "Session.h"

#include <QSettings>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::app;

AccessHarness::AccessHarness(Clock clock, std::chrono::milliseconds transferTimeout)
    : m_network(new TestNetwork(&m_owner)), m_credentials(new MemoryCredentialStore(&m_owner)) {
    AppFrame::Options options;
    if (clock == Clock::Manual) {
        auto manual = std::make_unique<ManualScheduler>();
        // The raw pointer is taken before the move, since the options then own the scheduler; with
        // Clock::Real it stays null.
        m_manual = manual.get();
        options.scheduler = std::move(manual);
    }
    options.access.settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    options.access.credentials = m_credentials;
    options.access.network = m_network;
    options.access.followSystemNetwork = false;
    options.access.transferTimeout = transferTimeout;
    options.opener = [this](const QUrl& address) {
        m_opened.append(address);
        return true;
    };
    options.downloadsFolder = m_folder.filePath(QStringLiteral("Downloads"));
    m_frame = std::make_unique<AppFrame>(std::move(options));
    // Connected once the frame exists, because notifications() goes through m_frame. Row 0 is read
    // whatever row was inserted, so this relies on new notifications going on top.
    QObject::connect(&notifications(), &QAbstractItemModel::rowsInserted, &m_owner, [this] {
        const QModelIndex newest = notifications().index(0);
        m_notified.append(newest.data(Notifications::TypeRole).toString() + QStringLiteral(": ") +
                          newest.data(Notifications::MessageRole).toString());
    });
}

AccessHarness::~AccessHarness() = default;

QString AccessHarness::settingsPath() const {
    return m_folder.filePath(QStringLiteral("settings.ini"));
}

SignInForm::Frame AccessHarness::signInFrame() {
    return {&access().session(), &access().keys(), &access().clients(), &notifications(),
            &navigator()};
}

namespace {
const QString refreshTokenKey = QStringLiteral("refreshToken");
} // namespace

QString AccessHarness::rememberedToken() {
    // A missing key gives a null QString; an entry that does not decode ends as an empty token.
    const auto login = decodeRememberedLogin(m_credentials->entries().value(refreshTokenKey));
    return login ? login->refreshToken : QString();
}

void AccessHarness::remember(const QString& portalUrl, const QString& token) {
    // Replaces an entry already under this key.
    m_credentials->entries().insert(refreshTokenKey, encodeRememberedLogin({portalUrl, token}));
}

void AccessHarness::pretendSignedIn(const QString& role, const QString& id) {
    // Fields not set here keep their defaults.
    SessionValues values;
    values.id = id;
    values.role = role;
    values.accessToken = QStringLiteral("access");
    values.refreshToken = QStringLiteral("refresh");
    access().session().login(values);
}
