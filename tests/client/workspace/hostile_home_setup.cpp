// Quick Test entry point of the home screen against portals that answer GET /main with hostile
// bodies: `portal.serve(name)` starts a stand-in portal with the named body, points the frame at
// it and signs in, so the next home screen asks it for real over the loopback network.
#include "AccessHarness.h"
#include "ApiClientCache.h"
#include "DisplayCut.h"
#include "FaultyPortal.h"
#include "HomeSummary.h"
#include "Session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>
#include <memory>

using namespace veltan::ui;
using namespace veltan::workspace;

// The plugins are linked statically, and without these references the QML imports of their modules
// would not be found.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

// Builds a valid answer whose news count equals the number of entries, with ids n0, n1 and so on.
// All entries share one date, so the date cannot tell them apart.
QByteArray manyNews(int count) {
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry except the first, which keeps the array valid for any
        // count, also 0.
        entries += (i ? "," : "") + QByteArray(R"({"id":"n)") + QByteArray::number(i) +
                   R"(","title":"Новость )" + QByteArray::number(i) +
                   R"(","createdAt":"2025-03-05T06:05:00Z"})";
    }
    return R"({"counts":{"employees":1,"departments":1,"news":)" + QByteArray::number(count) +
           R"(},"recent":{"news":[)" + entries + "]}}";
}

// The name goes into the JSON unescaped, so it must hold no quote, backslash or control character.
QByteArray oneEmployee(const QByteArray& fullName) {
    return R"({"counts":{"employees":1},"recent":{"employees":[{"id":"e1","fullName":")" +
           fullName + R"(","position":"Бухгалтер","createdAt":"2025-03-05T06:05:00Z"}]}})";
}

// Maps a case name from the QML tests to the body the portal sends. An unknown name gives an empty
// body, so a mistyped one still gets an answer with status 200.
QByteArray hostileBody(const QString& name) {
    if (name == u"notJson") {
        return "<html><body>502 Bad Gateway</body></html>";
    }
    // Valid JSON in which counts and lists have other types than expected, and the news array
    // mixes a number, a string, null and an array.
    if (name == u"wrongTypes") {
        return R"({"counts":{"employees":"many","departments":[1],"news":{}},)"
               R"("recent":{"employees":{"id":1},"departments":"x","news":[1,"a",null,[]],)"
               R"("knowledge":true}})";
    }
    // The integers lie outside the 64-bit range, 1e308 is close to the largest double, and the id
    // is a number too.
    if (name == u"hugeNumbers") {
        return R"({"counts":{"employees":1e308,"departments":-12345678901234567890,)"
               R"("news":123456789012345678901234567890},"recent":{"news":[{"id":1e300,)"
               R"("title":"Итоги","createdAt":"2025-03-05T06:05:00Z"}]}})";
    }
    // Three unusable dates: fields out of range, a number instead of text, and none at all.
    if (name == u"badDates") {
        return R"({"counts":{},"recent":{"news":[)"
               R"({"id":"n1","title":"a","createdAt":"2025-13-45T99:99:99Z"},)"
               R"({"id":"n2","title":"b","createdAt":12},{"id":"n3","title":"c"}]}})";
    }
    // Each bracket is closed again, so the depth of 100,000 is the only difficulty.
    if (name == u"deepNesting") {
        return R"({"recent":)" + QByteArray(100'000, '[') + QByteArray(100'000, ']') + "}";
    }
    if (name == u"invalidUtf8") {
        return R"({"counts":{"employees":3},"recent":{"news":[{"id":"n\xff",)"
               "\"title\":\"\xc3\x28 \xed\xa0\x80\",\"createdAt\":\"2025-03-05T06:05:00Z\"}]}}";
    }
    // Three entries share one id but differ in title, so the id alone does not identify a row.
    if (name == u"repeatedKeys") {
        return R"({"recent":{"news":[{"id":"n1","title":"a"},{"id":"n1","title":"b"},)"
               R"({"id":"n1","title":"c"}]}})";
    }
    if (name == u"manyEntries") {
        return manyNews(100'000);
    }
    // Five million characters with a space after every fourth letter, so the text can wrap;
    // "hugeWord" is as long but offers no space to break at.
    if (name == u"hugeName") {
        return oneEmployee(QStringLiteral("Анна ").repeated(1'000'000).toUtf8());
    }
    if (name == u"hugeWord") {
        return oneEmployee(QByteArray(5'000'000, 'W'));
    }
    return {};
}

} // namespace

// The object QML sees as "portal". It keeps a reference to the harness and must be destroyed
// before it.
class HostilePortals : public QObject {
    Q_OBJECT
    // What a feed row shows of its sentence at most.
    Q_PROPERTY(int shownLimit READ shownLimit CONSTANT)

public:
    explicit HostilePortals(AccessHarness& harness) : m_harness(harness) {}

    int shownLimit() const { return int(wrappedChars); }

    Q_INVOKABLE void serve(const QString& name) {
        m_portal = std::make_unique<FaultyPortal>(
            FaultyPortal::answering("/api/main", {200, hostileBody(name)}));
        // A new sign-in, so no answer of the previous case is shown or refreshed instead.
        m_harness.access().session().logout();
        // The address changes between logout and login, so the new session starts with the new
        // portal already set.
        m_harness.access().clients().setApiBaseURL(m_portal->address());
        m_harness.access().session().login(
            {QStringLiteral("u1"), QString(), QStringLiteral("user@veltan.com"),
             QStringLiteral("EMPLOYEE"), QStringLiteral("Иван Смирнов"), QStringLiteral("a"),
             QStringLiteral("r")});
    }
    Q_INVOKABLE int requestsServed() const {
        // Each serve() makes a new portal, so the count starts again from 0; before the first one
        // it is 0 as well.
        return m_portal ? int(m_portal->requests().size()) : 0;
    }
    // The home summary's request is under way.
    Q_INVOKABLE static bool loading(QObject* summary) {
        // The cast gives null for any other type and the result is used at once, so QML must pass
        // a HomeSummary.
        return qobject_cast<HomeSummary*>(summary)->query().loading();
    }

private:
    AccessHarness& m_harness;
    std::unique_ptr<FaultyPortal> m_portal;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        // The old portals object refers to the old harness, so it goes before that harness is
        // replaced.
        m_portals.reset();
        m_harness = std::make_unique<AccessHarness>();
        m_harness->frame().attach(*engine);
        m_portals = std::make_unique<HostilePortals>(*m_harness);
        // The context does not take ownership; m_portals keeps the object alive while QML uses it.
        engine->rootContext()->setContextProperty(QStringLiteral("portal"), m_portals.get());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
    // Declared after the harness, so it is destroyed first.
    std::unique_ptr<HostilePortals> m_portals;
};

QUICK_TEST_MAIN_WITH_SETUP(hostile_home, Setup)

#include "hostile_home_setup.moc"
