#include "ApiTransport.h"
#include "EditorController.h"
#include "IconImageProvider.h"
#include "PortalImages.h"
#include "PublicationContent.h"
#include "TestNetwork.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

namespace {

const QString portal = QStringLiteral("http://portal.test:8080");

QByteArray picture(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every element of the vocabulary, a hostile leftover or two, and images from the portal and
// from elsewhere.
QString everyElement() {
    return QStringLiteral(
        "<h2>Заголовок раздела</h2>"
        "<p>Обычный текст с <strong>жирным</strong>, <em>курсивом</em>, <u>подчёркнутым</u>, "
        "<s>зачёркнутым</s> и <code>inline_code()</code>, а также "
        "<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"https://veltan.ru\">"
        "ссылкой</a>.<br>Вторая строка после переноса.</p>"
        "<p style=\"text-align: center\">По центру</p>"
        "<p style=\"text-align: right\">Справа</p>"
        "<ul class=\"list-disc ml-7.5\"><li><p>Первый пункт</p></li><li><p>Второй пункт</p>"
        "<ul class=\"list-disc ml-7.5\"><li><p>Вложенный</p></li></ul></li></ul>"
        "<ol class=\"list-decimal ml-7.5\" "
        "start=\"3\"><li><p>Третий</p></li><li><p>Четвёртый</p></li></ol>"
        "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\"><p>Цитата в две строки,</p>"
        "<p>вторая строка цитаты.</p></blockquote>"
        "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code class=\"language-cpp\">int main() "
        "{\n"
        "    return 0;\n}</code></pre>"
        "<hr>"
        "<img src=\"/api/images/wide.png\" alt=\"Широкая\">"
        "<img src=\"http://cdn.test/foreign.png\" alt=\"Чужая\">"
        "<img src=\"data:image/png;base64,AAAA\"><script>alert(1)</script>"
        "<p onclick=\"alert(1)\">Конец.</p>");
}

// The picture that the document draws for an image.
QImage pictureOf(const QTextDocument& document, const QTextFormat& format) {
    return document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
        .value<QImage>();
}

// Publication content in a window, its images fetched through the API transport over a network
// that answers every picture itself.
class ContentWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* weight : {"400", "500", "600", "700"}) {
            QFontDatabase::addApplicationFont(
                QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(weight)));
        }
    }

    void SetUp() override {
        network.respond = [](const TestNetwork::Sent& sent) {
            if (sent.url.path().endsWith(QLatin1StringView(".png"))) {
                return TestNetwork::Answer{200,
                                           picture(1600, 400, QColor(0x61, 0x7C, 0xF1)),
                                           {{"Content-Type", "image/png"}}};
            }
            return TestNetwork::json(404, "{}");
        };
        PortalImages::setShared(&images);
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.engine()->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1000, 1400);
        view.setColor(QColor(0x06, 0x08, 0x13));
    }

    void TearDown() override { PortalImages::setShared(nullptr); }

    QList<TestNetwork::Sent> imageRequests() const {
        QList<TestNetwork::Sent> sent;
        for (const auto& request : network.sent()) {
            if (request.url.path().endsWith(QLatin1StringView(".png"))) {
                sent.append(request);
            }
        }
        return sent;
    }

    // The pictures of the content's images were asked for with the token only from the portal,
    // and nothing else of the content became a request.
    void expectImagesFetchedSafely(int expected) {
        ASSERT_TRUE(waitUntil([&] { return imageRequests().size() == expected; }));
        for (const auto& sent : imageRequests()) {
            const bool fromPortal = sent.url.host() == QLatin1StringView("portal.test");
            EXPECT_EQ(sent.url.query().contains(QLatin1StringView("token=SECRET")), fromPortal)
                << sent.url.toString().toStdString();
            EXPECT_FALSE(sent.hasHeader("Authorization")) << sent.url.toString().toStdString();
        }
        EXPECT_EQ(network.sent().size(), expected);
    }

    static bool waitUntil(const std::function<bool()>& done) {
        return QTest::qWaitFor(done, 10000);
    }

    TestNetwork network;
    ApiTransport transport{&network};
    PortalImages images{&transport, [] { return QStringLiteral("SECRET"); },
                        [] { return QUrl(portal); }};
    QQuickView view;
};

// The view in a window of its own.
class PublicationViewTest : public ContentWindowTest {
protected:
    void SetUp() override {
        ContentWindowTest::SetUp();
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Publications/PublicationView.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready);
        root = view.rootObject();
        root->setProperty("title", QStringLiteral("Новость со всеми элементами"));
        root->setProperty("category", QStringLiteral("press"));
        root->setProperty("date", QStringLiteral("2025-03-05T06:05:00Z"));
        root->setProperty("preview", QStringLiteral("/api/images/preview.png"));
        root->setProperty("content", everyElement());
        view.show();
        content = root->findChild<PublicationContent*>();
        ASSERT_TRUE(content);
    }

    QQuickItem* root = nullptr;
    PublicationContent* content = nullptr;
};

TEST_F(PublicationViewTest, FetchesImagesWithTheTokenOnlyFromThePortal) {
    expectImagesFetchedSafely(3); // the preview and two content images; never the data: one
}

TEST_F(PublicationViewTest, ScalesImagesToTheAreaAndScrollsInsideIt) {
    const qreal before = content->contentHeight();
    ASSERT_TRUE(waitUntil([&] { return content->contentHeight() > before + 300; }));
    EXPECT_LE(content->height(), view.height() * 0.35 + 0.5);
    EXPECT_GT(content->contentHeight(), content->height());
    for (QTextBlock block = content->document().begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QImage drawn = pictureOf(content->document(), format);
                EXPECT_LE(drawn.width(), content->width());
                EXPECT_GT(drawn.width(), content->width() / 2);
            }
        }
    }
    if (const QByteArray path = qgetenv("VELTAN_PUBLICATION_VIEW_PNG"); !path.isEmpty()) {
        QTest::qWait(300);
        view.grabWindow().save(QString::fromLocal8Bit(path));
    }
}

TEST_F(PublicationViewTest, LinksGoToTheLinkHandlerAndNothingElseRuns) {
    QSignalSpy links(content, &PublicationContent::linkActivated);
    const QTextDocument& document = content->document();
    const int at = document.toPlainText().indexOf(QStringLiteral("ссылкой"));
    ASSERT_GE(at, 0);
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(at + 2);
    const QRectF line = document.documentLayout()->blockBoundingRect(cursor.block());
    const QPointF inContent(
        document.documentLayout()->blockBoundingRect(cursor.block()).left() +
            cursor.block()
                .layout()
                ->lineForTextPosition(at + 2 - cursor.block().position())
                .cursorToX(at + 2 - cursor.block().position()),
        line.top() + cursor.block().layout()->lineAt(0).height() / 2 +
            cursor.block().layout()->lineForTextPosition(at + 2 - cursor.block().position()).y());
    const QPoint inWindow = content->mapToScene(inContent).toPoint();
    QTest::mouseClick(&view, Qt::LeftButton, {}, inWindow);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.first().first().toString(), QStringLiteral("https://veltan.ru"));
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("alert")));
}

TEST_F(PublicationViewTest, BackButtonRunsTheBackAction) {
    QSignalSpy back(root, SIGNAL(back()));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(back.size(), 1);
}

// The editor in a window of its own: its area draws behind the text what the view draws, from
// the editing document's layout, and shows the pictures of the images as the view does.
class EditorLooksTest : public ContentWindowTest {
protected:
    void SetUp() override {
        ContentWindowTest::SetUp();
        view.rootContext()->setContextProperty(QStringLiteral("sample"), everyElement());
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Veltan.Publications\n"
                          "RichTextEditor { width: 700; fillHeight: 700; initialContent: sample }",
                          QUrl(QStringLiteral("qrc:/editor-looks.qml")));
        editor = qobject_cast<QQuickItem*>(component.create(view.rootContext()));
        ASSERT_TRUE(editor) << component.errorString().toStdString();
        editor->setParentItem(view.contentItem());
        view.show();
        area = editor->findChild<QQuickItem*>(QStringLiteral("editingArea"));
        controller = editor->property("controller").value<EditorController*>();
        ASSERT_TRUE(area && controller);
    }
    void TearDown() override {
        delete editor;
        ContentWindowTest::TearDown();
    }

    // The first block whose text starts with `text`, scrolled to the top of the area, and a
    // picture of the window; `inWindow` maps a point of the document into that picture.
    QTextBlock showBlock(const QString& text) {
        const QTextDocument& document = *controller->document();
        QTextBlock block = document.begin();
        while (block.isValid() && !block.text().startsWith(text)) {
            block = block.next();
        }
        if (block.isValid()) {
            area->parentItem()->parentItem()->setProperty(
                "contentY", document.documentLayout()->blockBoundingRect(block).top());
        }
        QTest::qWait(50);
        frame = view.grabWindow();
        return block;
    }
    QColor pixelAt(QPointF inDocument) const {
        const QPointF padding(area->property("leftPadding").toReal(),
                              area->property("topPadding").toReal());
        const QPointF inWindow = area->mapToScene(inDocument + padding);
        return frame.pixelColor((inWindow * frame.devicePixelRatio()).toPoint());
    }
    QRectF rectOf(const QTextBlock& block) const {
        return controller->document()->documentLayout()->blockBoundingRect(block);
    }

    QImage frame;
    QQuickItem* editor = nullptr;
    QQuickItem* area = nullptr;
    EditorController* controller = nullptr;
};

TEST_F(EditorLooksTest, ShowsImagesAsTheViewDoesAndStoresThemWithoutToken) {
    expectImagesFetchedSafely(2);
    const QTextDocument& document = *controller->document();
    ASSERT_TRUE(waitUntil([&] {
        int shown = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextFormat format = block.begin().fragment().charFormat();
            shown += veltan::publications::isContentImage(format) &&
                     pictureOf(document, format).width() > 300;
        }
        return shown == 2;
    }));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextFormat format = block.begin().fragment().charFormat();
        if (veltan::publications::isContentImage(format)) {
            EXPECT_LE(pictureOf(document, format).width(), document.textWidth());
        }
    }
    // Drawn by the editing area, and what follows moved down below it.
    const QRectF image = rectOf(showBlock(QString(QChar::ObjectReplacementCharacter)));
    EXPECT_EQ(pixelAt(image.center()), QColor(0x61, 0x7C, 0xF1));
    if (const QByteArray path = qgetenv("VELTAN_EDITOR_LOOKS_PNG"); !path.isEmpty()) {
        showBlock(QStringLiteral("Четвёртый"));
        frame.save(QString::fromLocal8Bit(path));
    }
    // An image that arrives later (an upload's answer, a paste) is fetched and shown the same way.
    QTextCursor end(controller->document());
    end.movePosition(QTextCursor::End);
    controller->setSelection(end.position(), end.position());
    controller->pasteContent(QStringLiteral("<img src=\"/api/images/added.png\">"), QString());
    ASSERT_TRUE(waitUntil([&] { return imageRequests().size() == 3; }));
    EXPECT_TRUE(imageRequests().last().url.query().contains(QLatin1StringView("token=SECRET")));
    ASSERT_TRUE(waitUntil([&] {
        QTextBlock block = document.lastBlock();
        while (block.isValid() &&
               !veltan::publications::isContentImage(block.begin().fragment().charFormat())) {
            block = block.previous();
        }
        return block.isValid() &&
               pictureOf(document, block.begin().fragment().charFormat()).width() > 300;
    }));
    EXPECT_FALSE(controller->html().contains(QStringLiteral("token")));
    EXPECT_TRUE(controller->html().contains(QStringLiteral("<img src=\"/api/images/wide.png\"")));
}

TEST_F(EditorLooksTest, DrawsCodeBackgroundsQuoteBarsAndMarkersBehindTheText) {
    const QColor surface(0x15, 0x1A, 0x29);
    const QColor field(0x0E, 0x14, 0x22);
    // Each block is scrolled to first, so the drawing follows the area's scrolling too.
    const QRectF code = rectOf(showBlock(QStringLiteral("int main()")));
    EXPECT_EQ(pixelAt({code.right() - 3, code.center().y()}), surface) << "code background";
    EXPECT_EQ(pixelAt({code.left() - 1, code.center().y()}), field);

    const QRectF quote = rectOf(showBlock(QStringLiteral("Цитата")));
    EXPECT_EQ(pixelAt({1, quote.center().y()}), surface) << "quote bar";
    EXPECT_EQ(pixelAt({5, quote.center().y()}), field);

    for (const QString& item : {QStringLiteral("Первый пункт"), QStringLiteral("Третий")}) {
        const QRectF line = rectOf(showBlock(item));
        int ink = 0;
        for (int x = 0; x < 28; ++x) {
            for (int y = int(line.top()); y < int(line.bottom()); ++y) {
                ink += pixelAt({qreal(x), qreal(y)}) != field;
            }
        }
        EXPECT_GT(ink, 4) << "a marker before " << item.toStdString();
    }
}

} // namespace
