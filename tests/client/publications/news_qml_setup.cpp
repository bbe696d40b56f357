// Quick Test entry point of the news feed: the window frame over a test network that answers
// like a portal with four news items, and `frame`, through which the tests sign in as a role and
// look at what reached the network and the notifications.
#include "AccessHarness.h"
#include "PersistedKeys.h"
#include "Session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>
#include <memory>

namespace {

const QByteArray news = R"([
  {"id":1,"title":"Итоги квартала","content":"<p>Выручка выросла</p>","category":"achievements",
   "authorId":1,"author":{"profile":{"fullName":"Анна Соколова"}},"createdAt":"2025-03-05T06:05:00Z"},
  {"id":2,"title":"Новый офис","content":"<p>Открываем офис</p>","category":"events","pinned":true,
   "tags":["офис","Казань"],"authorId":1,"createdAt":"2024-01-01T00:00:00Z"},
  {"id":3,"title":"Интервью","content":"<p>Разговор</p>","category":"interview","authorId":"7",
   "createdAt":"2025-03-04T06:05:00Z"},
  {"title":"Без идентификатора"}])";

} // namespace

class NewsTestFrame : public QObject {
    Q_OBJECT

public:
    explicit NewsTestFrame(AccessHarness& harness) : m_harness(harness) {}

    Q_INVOKABLE void signIn(const QString& role, const QString& id) {
        m_harness.access().session().login({id, QStringLiteral("p") + id,
                                            QStringLiteral("user@veltan.com"), role,
                                            QStringLiteral("Иван Смирнов"), QStringLiteral("a"),
                                            QStringLiteral("r")});
    }
    Q_INVOKABLE int sent(const QString& method, const QString& suffix) const {
        int count = 0;
        for (const auto& request : m_harness.network().sentTo(suffix)) {
            count += request.method == method.toLatin1();
        }
        return count;
    }
    Q_INVOKABLE QStringList notified() const { return m_harness.notified(); }

private:
    AccessHarness& m_harness;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void cleanupTestCase() {
        m_frame.reset();
        m_harness.reset();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        m_frame.reset();
        m_harness = std::make_unique<AccessHarness>();
        m_harness->frame().attach(*engine);
        m_harness->network().respond = [](const TestNetwork::Sent& sent) {
            const QString path = sent.url.path();
            if (path.endsWith(QStringLiteral("/api/news")) && sent.method == "GET") {
                return TestNetwork::json(200, news);
            }
            if (path.startsWith(QStringLiteral("/api/news/")) && sent.method == "DELETE") {
                return TestNetwork::json(200, R"({"message":"Удалено"})");
            }
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
        m_harness->access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        m_frame = std::make_unique<NewsTestFrame>(*m_harness);
        engine->rootContext()->setContextProperty(QStringLiteral("frame"), m_frame.get());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<NewsTestFrame> m_frame;
};

QUICK_TEST_MAIN_WITH_SETUP(news_qml, Setup)

#include "news_qml_setup.moc"
