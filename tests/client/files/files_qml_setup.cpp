// Quick Test entry point of the files screen and the client's own file chooser: the window frame
// over a test network that answers like a portal with three files (a deleted one leaves the
// list), and `frame`, through which the tests sign in, look at what reached the network and the
// Downloads folder, and get a folder of files to choose from.
#include "AccessHarness.h"
#include "FolderBrowser.h"
#include "PersistedKeys.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>
#include <memory>

using namespace veltan::ui;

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
    // While held, answers wait: uploads and downloads stay running.
    Q_INVOKABLE void holdAnswers(bool hold) { m_harness.network().holdAnswers = hold; }
    Q_INVOKABLE void releaseAnswers() { m_harness.network().releaseHeld(); }
    Q_INVOKABLE QUrl localFile(const QString& name) {
        return QUrl::fromLocalFile(QDir(chooserFolder()).filePath(name));
    }
    // Where a test may leave a picture of what it saw (VELTAN_SCREENSHOT_DIR), or "".
    Q_INVOKABLE QString screenshotFolder() const {
        return qEnvironmentVariable("VELTAN_SCREENSHOT_DIR");
    }
    // Every file comes back to the list.
    Q_INVOKABLE void resetFiles() { deleted.clear(); }
    // A folder with three files and a sub-folder, where the next chooser starts.
    Q_INVOKABLE QString chooserFolder() {
        QDir dir(m_folder.path());
        dir.mkdir(QStringLiteral("Архив"));
        for (const QString& name :
             {QStringLiteral("один.txt"), QStringLiteral("два.txt"), QStringLiteral("три.pdf")}) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(QByteArray(12 * 1024, 'x'));
            }
        }
        FolderBrowser::rememberFolder(dir.absolutePath());
        return dir.absolutePath();
    }

    // The list as the portal has it now.
    QByteArray list() const {
        QJsonArray kept;
        for (const QJsonValue& file : QJsonDocument::fromJson(files).array()) {
            if (!deleted.contains(file[QStringLiteral("id")].toString())) {
                kept.append(file);
            }
        }
        return QJsonDocument(kept).toJson(QJsonDocument::Compact);
    }

    QStringList deleted;

private:
    AccessHarness& m_harness;
    QTemporaryDir m_folder;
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
        // Our own chooser, whatever the desktop running the tests offers.
        qputenv("VELTAN_FILE_CHOOSER", "builtin");
        m_frame = std::make_unique<FilesTestFrame>(*m_harness);
        FilesTestFrame* frame = m_frame.get();
        m_harness->network().respond = [frame](const TestNetwork::Sent& sent) {
            const QString path = sent.url.path();
            if (path.endsWith(QStringLiteral("/api/files")) && sent.method == "GET") {
                return TestNetwork::json(200, frame->list());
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
                frame->deleted.append(path.section(QLatin1Char('/'), -1));
                return TestNetwork::json(200, R"({"message":"Файл удалён"})");
            }
            return TestNetwork::json(404, R"({"message":"Не найдено"})");
        };
        m_harness->access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        engine->rootContext()->setContextProperty(QStringLiteral("frame"), m_frame.get());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<FilesTestFrame> m_frame;
};

QUICK_TEST_MAIN_WITH_SETUP(files_qml, Setup)

#include "files_qml_setup.moc"
