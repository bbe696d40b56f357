// Quick Test entry point of the workspace tests: the window frame over a test network that
// answers like a small portal, and `frame`, through which the tests sign in and look at what
// reached the network.
#include "AccessHarness.h"
#include "PersistedKeys.h"
#include "Session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>
#include <memory>

using namespace veltan::session;

using namespace veltan::shell;

// Plugins of statically linked QML modules have to be imported by name, or the engine cannot load
// their types.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

const QByteArray summary = R"({"counts":{"employees":128,"departments":12,"news":47},
  "recent":{"employees":[{"id":"e1","fullName":"Анна Петрова","position":"Бухгалтер",
                          "createdAt":"2025-03-05T06:05:00Z"}],
            "departments":[{"id":"d1","name":"Отдел продаж","createdAt":"2025-03-05T06:05:00Z"}]}})";

} // namespace

// The object behind frame. Its calls forward to a harness it only refers to, so it must not
// outlive that harness; Q_INVOKABLE is what makes them reachable from QML.
class WorkspaceTestFrame : public QObject {
    Q_OBJECT

public:
    explicit WorkspaceTestFrame(AccessHarness& harness) : m_harness(harness) {}

    // Hands the session a ready-made login with fixed tokens, without going through the sign-in
    // form; only the role and the profile id vary.
    Q_INVOKABLE void signIn(const QString& role, const QString& profileId) {
        m_harness.access().session().login(
            {QStringLiteral("u1"), profileId, QStringLiteral("user@veltan.com"), role,
             QStringLiteral("Иван Смирнов"), QStringLiteral("a"), QStringLiteral("r")});
    }
    Q_INVOKABLE int sentTo(const QString& suffix) const {
        return int(m_harness.network().sentTo(suffix).size());
    }
    Q_INVOKABLE void holdAnswers(bool hold) { m_harness.network().holdAnswers = hold; }
    Q_INVOKABLE void releaseHeld() { m_harness.network().releaseHeld(); }
    Q_INVOKABLE QStringList notified() const { return m_harness.notified(); }
    Q_INVOKABLE QString rememberedToken() { return m_harness.rememberedToken(); }
    Q_INVOKABLE void remember(const QString& token) {
        m_harness.remember(m_harness.access().keys().portalUrl(), token);
    }
    // Does both halves of signing out: ends the session, then puts the window back on the sign-in
    // page.
    Q_INVOKABLE void signOut() {
        m_harness.access().session().logout();
        m_harness.navigator().go(PageNavigator::signInPage);
    }
    Q_INVOKABLE QString sessionRole() const { return m_harness.access().session().role(); }
    Q_INVOKABLE QString sessionToken() const { return m_harness.access().session().accessToken(); }
    Q_INVOKABLE QString page() const { return m_harness.navigator().page(); }
    Q_INVOKABLE QString portalUrl() const { return m_harness.access().keys().portalUrl(); }

private:
    AccessHarness& m_harness;
};

// Quick Test finds these slots by name through the meta object, so their names and signatures must
// stay as they are.
class Setup : public QObject {
    Q_OBJECT

public slots:
    // The frame goes before the application object does.
    void cleanupTestCase() {
        m_frame.reset();
        m_harness.reset();
    }

    // Quick Test calls this once for each QML test file, before the file is loaded, so each file
    // starts with a new harness and a new frame.
    void qmlEngineAvailable(QQmlEngine* engine) {
        // The old frame refers to the old harness, so it goes before the harness is replaced.
        m_frame.reset();
        m_harness = std::make_unique<AccessHarness>();
        m_harness->frame().attach(*engine);
        m_harness->network().respond = [](const TestNetwork::Sent& sent) {
            // Paths are matched by their end, so a prefix before /api makes no difference.
            if (sent.url.path().endsWith(QStringLiteral("/api/main"))) {
                return TestNetwork::json(200, summary);
            }
            if (sent.url.path().endsWith(QStringLiteral("/api/auth/login"))) {
                return TestNetwork::json(200, R"({"access_token":"A","refresh_token":"R",)"
                                              R"("user":{"id":"7","email":"ok@veltan.ru",)"
                                              R"("role":"ADMIN","profile":null}})");
            }
            if (sent.url.path().endsWith(QStringLiteral("/api/update"))) {
                return TestNetwork::json(200, R"({"message":"Установлена последняя версия"})");
            }
            // A path not listed above gets a 404 with a JSON message.
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
        m_harness->access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        m_frame = std::make_unique<WorkspaceTestFrame>(*m_harness);
        // A context property does not take ownership; m_frame keeps the object alive while QML
        // uses it.
        engine->rootContext()->setContextProperty(QStringLiteral("frame"), m_frame.get());
    }

private:
    // Members are destroyed in reverse order, so with m_harness declared first the frame goes
    // before it.
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<WorkspaceTestFrame> m_frame;
};

QUICK_TEST_MAIN_WITH_SETUP(workspace_qml, Setup)

#include "workspace_qml_setup.moc"
