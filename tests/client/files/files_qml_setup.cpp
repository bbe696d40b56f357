// Quick Test entry point of the files screen: the window frame over a test network that answers
// like a portal with three files, and `frame`, through which the tests sign in and look at what
// reached the network and the Downloads folder.
#include "AccessHarness.h"
#include "PersistedKeys.h"
#include "Session.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>
#include <memory>

namespace {

const QByteArray files = R"([
  {"id":"f1","title":"Отчёт.pdf","extension":"pdf","size":1536,"createdAt":"2025-03-05T06:05:00Z",
   "user":{"id":"u1","profile":{"fullName":"Иван Смирнов"}}},
  {"id":"f2","title":"План.docx","extension":"docx","size":0,"createdAt":"2025-03-04T06:05:00Z",
   "user":{"id":"u2","profile":null}},
  {"id":"f3","title":"Смета.PDF","extension":"PDF","size":1048575,"createdAt":"2025-03-03T06:05:00Z",
   "user":{"id":"u3","profile":{"fullName":"Анна Петрова"}}}])";

} // namespace

class FilesTestFrame : public QObject {
    Q_OBJECT

public:
    explicit FilesTestFrame(AccessHarness& harness) : m_harness(harness) {}

    Q_INVOKABLE void signIn() {
        m_harness.access().session().login(
            {QStringLiteral("u1"), QStringLiteral("p1"), QStringLiteral("user@veltan.com"),
             QStringLiteral("EMPLOYEE"), QStringLiteral("Иван Смирнов"), QStringLiteral("a"),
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
    Q_INVOKABLE QStringList downloads() const {
        return QDir(m_harness.frame().shell().downloadsFolder()).entryList(QDir::Files);
    }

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
            if (path.endsWith(QStringLiteral("/api/files")) && sent.method == "GET") {
                return TestNetwork::json(200, files);
            }
            if (path.contains(QStringLiteral("/api/files/download/"))) {
                return TestNetwork::Answer{
                    200,
                    "bytes",
                    {{"Content-Type", "application/pdf"},
                     {"Content-Disposition", "attachment; filename*=UTF-8''%D0%9E.pdf"}},
                    false};
            }
            if (path.startsWith(QStringLiteral("/api/files/")) && sent.method == "DELETE") {
                return TestNetwork::json(200, R"({"message":"Файл удалён"})");
            }
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
        m_harness->access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        m_frame = std::make_unique<FilesTestFrame>(*m_harness);
        engine->rootContext()->setContextProperty(QStringLiteral("frame"), m_frame.get());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<FilesTestFrame> m_frame;
};

QUICK_TEST_MAIN_WITH_SETUP(files_qml, Setup)

#include "files_qml_setup.moc"
