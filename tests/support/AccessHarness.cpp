#include "AccessHarness.h"

#include "RememberedLogin.h"

#include <QSettings>

AccessHarness::AccessHarness(Clock clock, std::chrono::milliseconds transferTimeout) {
    if (clock == Clock::Manual) {
        auto manual = std::make_unique<ManualScheduler>();
        m_manual = manual.get();
        m_clock = std::move(manual);
    } else {
        m_clock = std::make_unique<QtScheduler>();
    }
    m_network = new TestNetwork(&m_owner);
    m_credentials = new MemoryCredentialStore(&m_owner);
    m_notifications = new Notifications(m_clock.get(), &m_owner);
    m_navigator = new PageNavigator(&m_owner);
    PortalAccess::Options options;
    options.settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    options.credentials = m_credentials;
    options.network = m_network;
    options.followSystemNetwork = false;
    options.transferTimeout = transferTimeout;
    m_access =
        new PortalAccess(m_clock.get(), m_notifications, m_navigator, std::move(options), &m_owner);
    QObject::connect(m_notifications, &QAbstractItemModel::rowsInserted, &m_owner, [this] {
        const QModelIndex newest = m_notifications->index(0);
        m_notified.append(newest.data(Notifications::TypeRole).toString() + QStringLiteral(": ") +
                          newest.data(Notifications::MessageRole).toString());
    });
}

AccessHarness::~AccessHarness() = default;

QString AccessHarness::settingsPath() const {
    return m_folder.filePath(QStringLiteral("settings.ini"));
}

SignInForm::Frame AccessHarness::signInFrame() {
    return {&m_access->session(), &m_access->keys(), &m_access->clients(), m_notifications,
            m_navigator};
}

namespace {
const QString refreshTokenKey = QStringLiteral("refreshToken");
} // namespace

QString AccessHarness::rememberedToken() {
    const auto login = decodeRememberedLogin(m_credentials->entries().value(refreshTokenKey));
    return login ? login->refreshToken : QString();
}

void AccessHarness::remember(const QString& portalUrl, const QString& token) {
    m_credentials->entries().insert(refreshTokenKey, encodeRememberedLogin({portalUrl, token}));
}
