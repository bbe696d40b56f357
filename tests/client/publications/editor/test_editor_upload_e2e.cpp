// Image upload from the editor against a real veltan-portal: the stored image lands where the
// cursor is when the answer arrives, the content handed out carries no token, and a refused
// upload changes nothing and only reaches the diagnostic log.
#include "AccessHarness.h"
#include "ApiClientCache.h"
#include "DemoSignIn.h"
#include "EditorController.h"
#include "PortalSuite.h"
#include "Session.h"
#include "SignInForm.h"
#include "Waiting.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltan::publications;

using namespace veltan::ui;

using namespace veltan::shell;

namespace {

// A Qt message handler is a plain function without context, so it reaches the log through this
// pointer; while it is null, messages are dropped.
QStringList* capturedLog = nullptr;

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) {
        capturedLog->append(message);
    }
}

class EditorUpload : public PortalSuite {
protected:
    // The editor gets its clients only once a session with an access token exists, which the
    // upload and the token check rely on. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        harness.access().installQmlInstances();
        QmlInstance<Notifications>::set(&harness.notifications());
        QmlInstance<PageNavigator>::set(&harness.navigator());
        ASSERT_TRUE(signInAs(harness.signInFrame(), portal->address(), QStringLiteral("ADMIN")));
        ASSERT_FALSE(harness.access().session().accessToken().isEmpty());
        editor.setClients(&harness.access().clients());
    }
    // The pointers come from the harness, which is destroyed with the fixture after this, so they
    // are cleared while it still exists.
    void TearDown() override {
        QmlInstance<Notifications>::set(nullptr);
        QmlInstance<PageNavigator>::set(nullptr);
    }

    // Connects before attach, so `edits` also records anything that attaching reports; the refused
    // upload relies on that being nothing.
    void open(const QString& html, const QString& kind) {
        editor.setKind(kind);
        editor.setInitialContent(html);
        QObject::connect(&editor, &EditorController::contentEdited,
                         [this](const QString& html) { edits.append(html); });
        editor.attach(&document);
    }

    QUrl writePng() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(QStringLiteral("#617CF1")));
        const QString path = folder.filePath(QStringLiteral("схема.png"));
        image.save(path);
        return QUrl::fromLocalFile(path);
    }

    // The editor is declared after the harness and the document it points to, so it is destroyed
    // before them.
    AccessHarness harness{AccessHarness::Clock::Real};
    QTemporaryDir folder;
    QTextDocument document;
    EditorController editor;
    QStringList edits;
};

TEST_F(EditorUpload, StoredImageIsInsertedWhereTheCursorIsWhenTheAnswerArrives) {
    open(QStringLiteral("<p>ab</p><p>cd</p>"), QStringLiteral("news"));
    // "ab" takes positions 0 and 1, the paragraph separator 2, and "cd" starts at 3, so 4 lies
    // between c and d.
    editor.setSelection(4, 4); // in "cd"
    editor.uploadImage(writePng());
    EXPECT_EQ(editor.pendingUploads(), 1) << "nothing waits for the portal";
    // Position 1 lies inside "ab", yet the image is expected after the whole paragraph: the line
    // is not split.
    editor.setSelection(1, 1); // the author moved on while it uploaded
    ASSERT_TRUE(waitUntil([&] { return editor.pendingUploads() == 0; }));

    ASSERT_FALSE(edits.isEmpty());
    const QRegularExpression expected(QStringLiteral("^<p>ab</p><img src=\"([^\"]+)\"><p>cd</p>$"));
    const auto match = expected.match(edits.last());
    ASSERT_TRUE(match.hasMatch()) << edits.last().toStdString();
    EXPECT_FALSE(match.captured(1).contains(QStringLiteral("token")));
    EXPECT_FALSE(edits.last().contains(harness.access().session().accessToken()));
    EXPECT_EQ(editor.html(), edits.last());
}

TEST_F(EditorUpload, ARefusedUploadOnlyReachesTheDiagnosticLog) {
    open(QStringLiteral("<p>ab</p>"), QStringLiteral("article"));
    const QString path = folder.filePath(QStringLiteral("notes.png"));
    QFile fake(path);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // Only the file name says PNG; the bytes are plain text.
    fake.write("not an image at all");
    fake.close();

    const QStringList notifiedBefore = harness.notified();
    QStringList log;
    capturedLog = &log;
    const auto previous = qInstallMessageHandler(captureMessages);
    editor.uploadImage(QUrl::fromLocalFile(path));
    const bool answered = waitUntil([&] { return editor.pendingUploads() == 0; });
    // The previous handler returns before the ASSERTs, which leave the function on failure;
    // otherwise later messages would be appended to a local log that no longer exists.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    ASSERT_TRUE(answered);
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(editor.html(), QStringLiteral("<p>ab</p>"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Ошибка при загрузке файла: HTTP 400")))
        << log[0].toStdString();
    EXPECT_EQ(harness.notified(), notifiedBefore) << "nothing is shown to the user";
}

} // namespace
