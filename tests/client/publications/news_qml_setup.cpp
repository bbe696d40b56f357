// Quick Test entry point of the news feed and the knowledge base: the window frame over a test
// network that answers like a portal with four news items and two articles, and `frame`, through
// which the tests sign in as a role, change what the portal lists, and look at what reached the
// network (the bodies of saves included), what QML itself fetched, and the notifications.
#include "AccessHarness.h"
#include "PersistedKeys.h"
#include "Session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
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

const QByteArray articles = R"([
  {"id":11,"title":"Регламент отпусков","content":"<p>Порядок</p>","category":"regulations","authorId":1,
   "createdAt":"2025-02-01T06:05:00Z"},
  {"id":12,"title":"Сборка проекта","content":"<pre><code>make\nmake test</code></pre>",
   "category":"instructions","authorId":1,"createdAt":"2025-02-02T06:05:00Z"},
  {"id":13,"title":"Удалят другие","content":"<p>Скоро нет</p>","category":"regulations","authorId":1,
   "createdAt":"2025-02-03T06:05:00Z"}])";

// Whatever the QML engine loads by itself (an image a text would draw): a portal's text must
// never make the client fetch anything.
class RecordingNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    class Network : public QNetworkAccessManager {
    public:
        explicit Network(QList<QUrl>& fetched, QObject* parent)
            : QNetworkAccessManager(parent), m_fetched(fetched) {}

    protected:
        QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                     QIODevice* data) override {
            m_fetched.append(request.url());
            return QNetworkAccessManager::createRequest(operation, QNetworkRequest(QUrl()), data);
        }

    private:
        QList<QUrl>& m_fetched;
    };

    QNetworkAccessManager* create(QObject* parent) override { return new Network(fetched, parent); }

    QList<QUrl> fetched;
};

} // namespace

class NewsTestFrame : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void signIn(const QString& role, const QString& id) {
        m_harness.access().session().login(
            {id, QStringLiteral("p") + id, QStringLiteral("user@veltan.com"), role,
             QStringLiteral("Иван Смирнов"), QStringLiteral("a"), QStringLiteral("r")});
    }
    Q_INVOKABLE int sent(const QString& method, const QString& suffix) const {
        int count = 0;
        for (const auto& request : m_harness.network().sentTo(suffix)) {
            count += request.method == method.toLatin1();
        }
        return count;
    }
    Q_INVOKABLE QStringList notified() const { return m_harness.notified(); }
    // The JSON body of the last request of `method` to a path ending with `suffix`.
    Q_INVOKABLE QVariantMap lastBody(const QString& method, const QString& suffix) const {
        const auto requests = m_harness.network().sentTo(suffix);
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->method == method.toLatin1()) {
                return QJsonDocument::fromJson(it->body).object().toVariantMap();
            }
        }
        return {};
    }
    Q_INVOKABLE int fetchedByQml() const { return int(m_fetchedByQml.size()); }

    QList<QUrl>& m_fetchedByQml;

    NewsTestFrame(AccessHarness& harness, QList<QUrl>& fetchedByQml)
        : m_fetchedByQml(fetchedByQml), m_harness(harness) {}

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
        m_networkFactory.fetched.clear();
        engine->setNetworkAccessManagerFactory(&m_networkFactory);
        m_harness->network().respond = [](const TestNetwork::Sent& sent) {
            const QString path = sent.url.path();
            if (path.endsWith(QStringLiteral("/api/news")) && sent.method == "GET") {
                return TestNetwork::json(200, news);
            }
            if (path.endsWith(QStringLiteral("/api/knowledge")) && sent.method == "GET") {
                return TestNetwork::json(200, articles);
            }
            // A save answers with the record as stored; one that no longer exists is gone.
            if (sent.method == "PATCH" || sent.method == "POST") {
                if (path.endsWith(QStringLiteral("/13"))) {
                    return TestNetwork::json(404, R"({"message":"Публикация не найдена"})");
                }
                QJsonObject saved = QJsonDocument::fromJson(sent.body).object();
                const QString id = path.section(u'/', -1);
                saved.insert(QStringLiteral("id"), id.toInt() > 0 ? id.toInt() : 50);
                saved.insert(QStringLiteral("authorId"), 1);
                saved.insert(QStringLiteral("createdAt"), QStringLiteral("2025-03-06T06:05:00Z"));
                return TestNetwork::json(200, QJsonDocument(saved).toJson());
            }
            if (path.startsWith(QStringLiteral("/api/news/")) && sent.method == "DELETE") {
                return TestNetwork::json(200, R"({"message":"Удалено"})");
            }
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
        m_harness->access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        m_frame = std::make_unique<NewsTestFrame>(*m_harness, m_networkFactory.fetched);
        engine->rootContext()->setContextProperty(QStringLiteral("frame"), m_frame.get());
    }

private:
    RecordingNetworkFactory m_networkFactory;
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<NewsTestFrame> m_frame;
};

QUICK_TEST_MAIN_WITH_SETUP(news_qml, Setup)

#include "news_qml_setup.moc"
