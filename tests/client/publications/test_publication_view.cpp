/*
 * Drives the publication view and the rich text editor in real windows with synthetic mouse, wheel
 * and key events, and checks layout, selection, clipboard, scrolling and drawn pixels. A shared
 * fixture answers the network itself and publishes one PortalImages object, through which the
 * content's images are fetched. Derived fixtures load the QML under test after that setup and keep
 * raw pointers to the items they need. Pictures arrive asynchronously and change the layout, so
 * tests wait for a condition before they measure, and work out window points from the current
 * layout.
 */
#include "ApiTransport.h"
#include "EditorController.h"
#include "IconImageProvider.h"
#include "PageGuard.h"
#include "PortalImages.h"
#include "PublicationContent.h"
#include "TestNetwork.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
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
#include <QWheelEvent>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

using namespace veltan::publications;

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::shell;

// The QML modules are linked statically, so their plugins have to be imported for the QML imports
// to resolve. These macros declare functions defined elsewhere and must stay outside the unnamed
// namespace, or the names would not link.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

namespace {

// Relative image addresses in the content resolve against this origin. The token check below
// compares with its host, so the two have to change together.
const QString portal = QStringLiteral("http://portal.test:8080");

// Encodes a single-colour image as PNG in memory. The pixels of a new QImage are uninitialised
// until fill, and the buffer has to be open before save can write through it into the returned
// array.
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
    // Tests find blocks and characters by these texts, so a changed word can break a lookup far
    // from here. Of the three images only the first two lead to a request; the data: one must not.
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
    // A document finds its pictures as resources keyed by the image's name. If none is stored, the
    // variant converts to a null QImage of width 0, so callers can compare widths without a
    // separate check.
    return document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
        .value<QImage>();
}

// Publication content in a window, its images fetched through the API transport over a network
// that answers every picture itself.
class ContentWindowTest : public testing::Test {
protected:
    // Runs once for each suite derived from this fixture, before its first window exists, so that
    // text is measured with the bundled fonts and not with whatever the machine has installed.
    static void SetUpTestSuite() {
        for (const char* weight : {"400", "500", "600", "700"}) {
            QFontDatabase::addApplicationFont(
                QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(weight)));
        }
    }

    void SetUp() override {
        // The host is not looked at: each path ending in .png gets the same 1600x400 picture, and
        // anything else gets a 404. It has to be set before any content is loaded, because loading
        // starts the requests.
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
        // The engine takes ownership of the provider, so the fixture must not delete it.
        view.engine()->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
        // The root item follows the window's size, so the 1000x1400 set below decides the layout
        // that the tests measure.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1000, 1400);
        view.setColor(QColor(0x06, 0x08, 0x13));
    }

    // The shared pointer refers to a member of this fixture and would dangle once the test object
    // is destroyed.
    void TearDown() override { PortalImages::setShared(nullptr); }

    QList<TestNetwork::Sent> imageRequests() const {
        QList<TestNetwork::Sent> sent;
        for (const auto& request : network.sent()) {
            // Compares the path alone, so a token in the query does not hide a request from the
            // list.
            if (request.url.path().endsWith(QLatin1StringView(".png"))) {
                sent.append(request);
            }
        }
        return sent;
    }

    // The pictures of the content's images were asked for with the token only from the portal,
    // and nothing else of the content became a request.
    void expectImagesFetchedSafely(int expected) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return imageRequests().size() == expected; }));
        for (const auto& sent : imageRequests()) {
            const bool fromPortal = sent.url.host() == QLatin1StringView("portal.test");
            // Checks both directions at once: a portal request without the token fails just as a
            // foreign request with it does.
            EXPECT_EQ(sent.url.query().contains(QLatin1StringView("token=SECRET")), fromPortal)
                << sent.url.toString().toStdString();
            EXPECT_FALSE(sent.hasHeader("Authorization")) << sent.url.toString().toStdString();
        }
        // Counts requests of every type, so one for a script or any other address in the content
        // would make the total too large.
        EXPECT_EQ(network.sent().size(), expected);
    }

    static bool waitUntil(const std::function<bool()>& done) {
        // Keeps the event loop running while it waits, which lets answers, layout and animations
        // proceed. It returns as soon as the condition holds and gives up after ten seconds.
        return QTest::qWaitFor(done, 10000);
    }

    // The order matters: the transport points to the network and the images point to the
    // transport. Members are destroyed in reverse, so the view and its QML go first, while
    // everything they use still exists.
    TestNetwork network;
    ApiTransport transport{&network};
    PortalImages images{&transport, [] { return QStringLiteral("SECRET"); },
                        [] { return QUrl(portal); }};
    QQuickView view;
};

// The view in a window of its own.
class PublicationViewTest : public ContentWindowTest {
protected:
    // The base setup has to run first, because the import path and image provider must be in place
    // before the source is loaded. A failed ASSERT in SetUp keeps the test body from running, so
    // tests can use both pointers unchecked.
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

    // Both pointers are owned by the view and are not deleted here.
    QQuickItem* root = nullptr;
    PublicationContent* content = nullptr;
};

TEST_F(PublicationViewTest, FetchesImagesWithTheTokenOnlyFromThePortal) {
    expectImagesFetchedSafely(3); // the preview and two content images; never the data: one
}

TEST_F(PublicationViewTest, ScalesImagesToTheAreaAndScrollsInsideIt) {
    const qreal before = content->contentHeight();
    // The pictures are 4:1, so one fitted to a window 1000 wide is at most 250 high. Growth beyond
    // 300 therefore means that both content images have arrived, and the loop below can check each
    // of them.
    ASSERT_TRUE(waitUntil([&] { return content->contentHeight() > before + 300; }));
    // The text area takes at most 35% of the window height, 490 of 1400 here; the half pixel
    // allows for rounding.
    EXPECT_LE(content->height(), view.height() * 0.35 + 0.5);
    EXPECT_GT(content->contentHeight(), content->height());
    for (QTextBlock block = content->document().begin(); block.isValid(); block = block.next()) {
        // An inline image is a fragment of its own with an image format, so the walk goes through
        // fragments and not only blocks.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QImage drawn = pictureOf(content->document(), format);
                EXPECT_LE(drawn.width(), content->width());
                EXPECT_GT(drawn.width(), content->width() / 2);
            }
        }
    }
    // The screenshot is written only when the variable names a file. The pause gives the window
    // time to draw its latest state before the grab.
    if (const QByteArray path = qgetenv("VELTAN_PUBLICATION_VIEW_PNG"); !path.isEmpty()) {
        QTest::qWait(300);
        view.grabWindow().save(QString::fromLocal8Bit(path));
    }
}

TEST_F(PublicationViewTest, LinksGoToTheLinkHandlerAndNothingElseRuns) {
    QSignalSpy links(content, &PublicationContent::linkActivated);
    const QTextDocument& document = content->document();
    // Plain text has one character for each document position, with a newline between blocks and
    // an object replacement character for an image, so the index found here also serves as a
    // cursor position.
    const int at = document.toPlainText().indexOf(QStringLiteral("ссылкой"));
    ASSERT_GE(at, 0);
    // QTextCursor takes a non-const document; the cursor is only used to locate the block and
    // changes nothing.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(at + 2);
    const QRectF line = document.documentLayout()->blockBoundingRect(cursor.block());
    // Line lookups take an offset within the block, hence the subtraction of the block's position.
    // The point lies two characters into the link, away from its edges. No scroll offset is
    // subtracted, so this holds only while the area is scrolled to the top.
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
    // The script's source must not turn up as visible text either.
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("alert")));
}

// How many images of the document show their picture.
int picturesShown(const QTextDocument& document) {
    int shown = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFormat format = it.fragment().charFormat();
            // A fetched picture is scaled to the area and stays wider than 300, while a missing
            // one has width 0. The bool adds 0 or 1.
            shown += format.isImageFormat() && pictureOf(document, format).width() > 300;
        }
    }
    return shown;
}

// The point of the window where the character at `position` of the content starts, at the
// middle of its line.
QPoint windowPointOf(const PublicationContent& content, int position) {
    const QTextDocument& document = content.document();
    const QTextBlock block = document.findBlock(position);
    const int offset = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(offset);
    const QRectF rect = document.documentLayout()->blockBoundingRect(block);
    const QPointF inContent(rect.left() + line.cursorToX(offset),
                            rect.top() + line.y() + line.height() / 2 - content.contentY());
    return content.mapToScene(inContent).toPoint();
}

TEST_F(PublicationViewTest, TextIsSelectedWithTheMouseAndCopiedWithCtrlC) {
    QGuiApplication::clipboard()->clear();
    const int from = content->document().toPlainText().indexOf(QStringLiteral("Обычный"));
    // The end is exclusive: the phrase has 22 characters, so the drag finishes just before
    // position from + 22, across the border between plain and bold text.
    const int end = from + int(QStringLiteral("Обычный текст с жирным").size());
    ASSERT_GE(from, 0);
    QTest::mousePress(&view, Qt::LeftButton, {}, windowPointOf(*content, from));
    QTest::mouseMove(&view, windowPointOf(*content, from + 4));
    QTest::mouseMove(&view, windowPointOf(*content, end));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, windowPointOf(*content, end));
    // The selection has to cross the format change without gaining or losing a character at either
    // end.
    EXPECT_EQ(content->selectedText(), QStringLiteral("Обычный текст с жирным"));
    EXPECT_TRUE(content->hasActiveFocus());

    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), QStringLiteral("Обычный текст с жирным"));
    // The selection stops inside the paragraph, yet the copied fragment is well formed: both the
    // bold run and the paragraph are closed.
    EXPECT_EQ(copied->html(), QStringLiteral("<p>Обычный текст с <strong>жирным</strong></p>"))
        << "the stored vocabulary, for pasting into the editor";
    EXPECT_EQ(content->document().toPlainText().indexOf(QStringLiteral("Обычный")), from)
        << "nothing in the view changes";

    // Shift+click extends; a double click takes a word.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, windowPointOf(*content, from + 7));
    // The anchor stays where the drag began and only the end moves, from 22 characters back to 7.
    EXPECT_EQ(content->selectedText(), QStringLiteral("Обычный"));
    // Offset 10 falls inside the second word, which occupies offsets 8 to 12.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, windowPointOf(*content, from + 10));
    EXPECT_EQ(content->selectedText(), QStringLiteral("текст"));
}

TEST_F(PublicationViewTest, TextIsSelectedWithTheKeyboardAndTheArrowsStillScroll) {
    QGuiApplication::clipboard()->clear();
    // Focus is given with the Tab reason, as keyboard navigation would give it, and no click has
    // placed a cursor yet.
    content->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(content->property("visualFocus").toBool()) << "the focus ring shows";
    // Without a click the selection starts at the top of what is in sight.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    }
    // Nine presses select the nine letters of the first word, one character each.
    EXPECT_EQ(content->selectedText(), QStringLiteral("Заголовок"));
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    // Only the beginning is compared, because where the cursor lands in the next line depends on
    // glyph widths. Blocks are joined by a newline.
    EXPECT_TRUE(content->selectedText().startsWith(QStringLiteral("Заголовок раздела\nОбычный")));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), content->selectedText());

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(content->contentY(), 0) << "selecting everything scrolls nowhere";
    EXPECT_TRUE(content->selectedText().startsWith(QStringLiteral("Заголовок раздела\nОбычный")));
    EXPECT_TRUE(content->selectedText().endsWith(QStringLiteral("Конец.")));
    // Images occupy a character in the document, but that character must not reach the selected
    // text.
    EXPECT_FALSE(content->selectedText().contains(QChar::ObjectReplacementCharacter));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(content->hasSelection());
    // Escape drops the selection but leaves the cursor at the end, where Ctrl+A put it. Extending
    // to the start from there selects the whole text backwards.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(content->selectedText().startsWith(QStringLiteral("Заголовок")));
    EXPECT_TRUE(content->selectedText().endsWith(QStringLiteral("Конец.")));
    EXPECT_LT(content->contentY(), 5) << "the moving end is in sight";

    const QString selected = content->selectedText();
    // Both pictures have to be in place before the scroll offset is recorded, because a late one
    // would change the content height and disturb the comparison.
    ASSERT_TRUE(waitUntil([&] { return picturesShown(content->document()) == 2; }));
    const qreal before = content->contentY();
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_GT(content->contentY(), before) << "a plain arrow scrolls the area";
    EXPECT_EQ(content->selectedText(), selected);
    const int centre = content->document().toPlainText().indexOf(QStringLiteral("По центру"));
    // The click clears the old selection and sets the anchor for the Ctrl+Shift+End that follows.
    QTest::mouseClick(&view, Qt::LeftButton, {}, windowPointOf(*content, centre));
    EXPECT_FALSE(content->hasSelection());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(content->selectedText().startsWith(QStringLiteral("По центру")));
    EXPECT_TRUE(content->selectedText().endsWith(QStringLiteral("Конец.")));
    // The bottom of the visible area has to reach the end of the content, with one pixel allowed
    // for rounding.
    EXPECT_GE(content->contentY() + content->height(), content->contentHeight() - 1)
        << "the end of the selection is scrolled into sight";
}

TEST_F(PublicationViewTest, RightClickOffersCopyAndTheGuardLetsOnlyItThrough) {
    QStringList hints;
    // The callback holds a reference to the list, which is declared first and so outlives the
    // guard.
    PageGuard guard([&hints](const QString& hint) { hints.append(hint); });
    // Installed on the application, the guard sees each click before the object it is meant for,
    // as it would in the running program.
    qApp->installEventFilter(&guard);
    QGuiApplication::clipboard()->clear();
    auto* menu = root->findChild<QObject*>(QStringLiteral("copyMenu"));
    auto* item = root->findChild<QQuickItem*>(QStringLiteral("copyItem"));
    ASSERT_TRUE(menu && item);

    const int from = content->document().toPlainText().indexOf(QStringLiteral("Вторая строка"));
    // Six characters from the start of the phrase cover exactly its first word.
    content->select(from, from + 6);
    const QPoint inside = windowPointOf(*content, from + 2);
    QSignalSpy asked(content, &PublicationContent::contextMenuRequested);
    QTest::mouseClick(&view, Qt::RightButton, {}, inside);
    EXPECT_TRUE(hints.isEmpty());
    EXPECT_EQ(asked.size(), 1);
    // The opened property turns true only once the opening transition has finished, so the click
    // on the item below does not land on a menu still in motion.
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(content->selectedText(), QStringLiteral("Вторая")) << "the selection stays";
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->property("text").toString(), QStringLiteral("Копировать"));
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Вторая"));
    // Closing may be animated too, so the test waits until the menu is gone before it checks that
    // focus is back in the content.
    ASSERT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); }));
    EXPECT_TRUE(content->hasActiveFocus());

    // Without a selection the item is there but cannot copy; outside the content the guard
    // eats the click and shows its hint.
    content->deselect();
    // The preview above may have arrived meanwhile and moved the text down.
    QTest::mouseClick(&view, Qt::RightButton, {}, windowPointOf(*content, from + 2));
    EXPECT_TRUE(hints.isEmpty());
    // The spy is never cleared: this is the second request in total.
    EXPECT_EQ(asked.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_FALSE(item->isEnabled());
    QTest::keyClick(&view, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); }));
    // This point lies on the back button, outside the content, so the guard should swallow the
    // right click and the menu should stay closed.
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(45, 45));
    EXPECT_EQ(hints.size(), 1);
    EXPECT_FALSE(menu->property("visible").toBool());
    qApp->removeEventFilter(&guard);
}

TEST_F(PublicationViewTest, BackButtonRunsTheBackAction) {
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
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
        // Has to be set before the component is created, because the QML below reads it for its
        // initial content.
        view.rootContext()->setContextProperty(QStringLiteral("sample"), everyElement());
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Veltan.Publications\n"
                          "RichTextEditor { width: 700; fillHeight: 700; initialContent: sample }",
                          QUrl(QStringLiteral("qrc:/editor-looks.qml")));
        // The caller owns the created object. Setting the parent item below makes it visible in
        // the window but transfers no ownership, hence the delete in TearDown.
        editor = qobject_cast<QQuickItem*>(component.create(view.rootContext()));
        ASSERT_TRUE(editor) << component.errorString().toStdString();
        editor->setParentItem(view.contentItem());
        view.show();
        area = editor->findChild<QQuickItem*>(QStringLiteral("editingArea"));
        controller = editor->property("controller").value<EditorController*>();
        ASSERT_TRUE(area && controller);
    }
    void TearDown() override {
        // The editor goes before the shared images are cleared and while the engine still exists.
        // After a failed setup the pointer may be null, which delete accepts.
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
            // The item two levels above the editing area is the one that scrolls. If no block
            // matches, the scroll position stays as it was and an invalid block is returned, whose
            // rectangle is empty.
            area->parentItem()->parentItem()->setProperty(
                "contentY", document.documentLayout()->blockBoundingRect(block).top());
        }
        // The new scroll position has to take effect before the grab. pixelAt reads this saved
        // frame, so it describes the window as of the latest showBlock call.
        QTest::qWait(50);
        frame = view.grabWindow();
        return block;
    }
    QColor pixelAt(QPointF inDocument) const {
        // The document starts inside the area's padding, and mapToScene accounts for scrolling.
        // The grab is in physical pixels: at a device pixel ratio of 2, window point (50, 30) is
        // read at pixel (100, 60).
        const QPointF padding(area->property("leftPadding").toReal(),
                              area->property("topPadding").toReal());
        const QPointF inWindow = area->mapToScene(inDocument + padding);
        return frame.pixelColor((inWindow * frame.devicePixelRatio()).toPoint());
    }
    // The rectangle is in document coordinates and does not change with scrolling, which is what
    // pixelAt expects.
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
            // Looking at the first fragment is enough here because the editor keeps each of these
            // images in a block of its own.
            const QTextFormat format = block.begin().fragment().charFormat();
            shown += veltan::publications::isContentImage(format) &&
                     pictureOf(document, format).width() > 300;
        }
        return shown == 2;
    }));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextFormat format = block.begin().fragment().charFormat();
        if (veltan::publications::isContentImage(format)) {
            // An image wider than the text would have to be cut off or scrolled sideways.
            EXPECT_LE(pictureOf(document, format).width(), document.textWidth());
        }
    }
    // Drawn by the editing area, and what follows moved down below it.
    const QRectF image = rectOf(showBlock(QString(QChar::ObjectReplacementCharacter)));
    // The centre of the first image block has to show the colour the network answered with, so the
    // picture was really painted and not just stored in the document.
    EXPECT_EQ(pixelAt(image.center()), QColor(0x61, 0x7C, 0xF1));
    if (const QByteArray path = qgetenv("VELTAN_EDITOR_LOOKS_PNG"); !path.isEmpty()) {
        showBlock(QStringLiteral("Четвёртый"));
        frame.save(QString::fromLocal8Bit(path));
    }
    // An image that arrives later (an upload's answer, a paste) is fetched and shown the same way.
    QTextCursor end(controller->document());
    end.movePosition(QTextCursor::End);
    // Equal ends make an empty selection, a bare cursor, so the paste adds at the end of the
    // document and replaces nothing.
    controller->setSelection(end.position(), end.position());
    controller->pasteContent(QStringLiteral("<img src=\"/api/images/added.png\">"), QString());
    ASSERT_TRUE(waitUntil([&] { return imageRequests().size() == 3; }));
    EXPECT_TRUE(imageRequests().last().url.query().contains(QLatin1StringView("token=SECRET")));
    ASSERT_TRUE(waitUntil([&] {
        // Searches backwards for the last image, because text blocks may follow the pasted one.
        // Stepping back from the first block gives an invalid block, which ends the loop.
        QTextBlock block = document.lastBlock();
        while (block.isValid() &&
               !veltan::publications::isContentImage(block.begin().fragment().charFormat())) {
            block = block.previous();
        }
        return block.isValid() &&
               pictureOf(document, block.begin().fragment().charFormat()).width() > 300;
    }));
    // The token belongs to the fetch alone; the HTML to be stored keeps the address as it was
    // written.
    EXPECT_FALSE(controller->html().contains(QStringLiteral("token")));
    EXPECT_TRUE(controller->html().contains(QStringLiteral("<img src=\"/api/images/wide.png\"")));
}

TEST_F(EditorLooksTest, DrawsCodeBackgroundsQuoteBarsAndMarkersBehindTheText) {
    // The first colour is expected for the code background and the quote bar, the second for the
    // plain editor field around them.
    const QColor surface(0x15, 0x1A, 0x29);
    const QColor field(0x0E, 0x14, 0x22);
    // Each block is scrolled to first, so the drawing follows the area's scrolling too.
    const QRectF code = rectOf(showBlock(QStringLiteral("int main()")));
    // Three pixels inside the right edge the short code line leaves only background, while one
    // pixel outside the left edge the field must show again.
    EXPECT_EQ(pixelAt({code.right() - 3, code.center().y()}), surface) << "code background";
    EXPECT_EQ(pixelAt({code.left() - 1, code.center().y()}), field);

    const QRectF quote = rectOf(showBlock(QStringLiteral("Цитата")));
    // The bar covers x = 1 and has ended by x = 5, so both its presence and its narrow width are
    // checked.
    EXPECT_EQ(pixelAt({1, quote.center().y()}), surface) << "quote bar";
    EXPECT_EQ(pixelAt({5, quote.center().y()}), field);

    // One item from the bulleted list and one from the numbered list, so both sorts of marker are
    // covered.
    for (const QString& item : {QStringLiteral("Первый пункт"), QStringLiteral("Третий")}) {
        const QRectF line = rectOf(showBlock(item));
        int ink = 0;
        // Counts the pixels that differ from the field in the 28-pixel strip to the left of the
        // item text. The exact shape of a marker depends on font rendering, so the test asks only
        // for more than a few differing pixels.
        for (int x = 0; x < 28; ++x) {
            for (int y = int(line.top()); y < int(line.bottom()); ++y) {
                ink += pixelAt({qreal(x), qreal(y)}) != field;
            }
        }
        EXPECT_GT(ink, 4) << "a marker before " << item.toStdString();
    }
}

// The editor with a picture taller than its area, whose size arrives only after the editor is
// on screen (the answer is held back until then).
class EditorWheelTest : public ContentWindowTest {
protected:
    void SetUp() override {
        ContentWindowTest::SetUp();
        // Replaces the answer set by the base setup. At 300 pixels wide the picture fits the
        // 700-pixel editor, and at 1500 high it is five times the height of the area.
        network.respond = [](const TestNetwork::Sent&) {
            return TestNetwork::Answer{
                200, picture(300, 1500, QColor(0x61, 0x7C, 0xF1)), {{"Content-Type", "image/png"}}};
        };
        // Has to be set before the editor is created, because loading the initial content already
        // asks for the picture.
        network.holdAnswers = true;
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Veltan.Publications\n"
                          "RichTextEditor { width: 700; fillHeight: 300; initialContent: "
                          "'<p>Сверху</p><img src=\"/api/images/tall.png\"><p>Снизу</p>' }",
                          QUrl(QStringLiteral("qrc:/editor-wheel.qml")));
        editor = qobject_cast<QQuickItem*>(component.create(view.rootContext()));
        ASSERT_TRUE(editor) << component.errorString().toStdString();
        editor->setParentItem(view.contentItem());
        view.show();
        // The window has to be on screen before the picture's size is known; that order is the
        // case under test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        area = editor->findChild<QQuickItem*>(QStringLiteral("editingArea"));
        controller = editor->property("controller").value<EditorController*>();
        ASSERT_TRUE(area && controller);
        scroller = area->parentItem()->parentItem();
    }
    void TearDown() override {
        delete editor;
        ContentWindowTest::TearDown();
    }

    void wheelDown(int notches) {
        // The events go to the middle of the scrolling area, so that it is the item under the
        // pointer. Each carries an angle delta of -120, one standard notch downwards, with no
        // pixel delta and no scroll phase, like a plain mouse wheel.
        const QPointF at =
            scroller->mapToScene(QPointF(scroller->width() / 2, scroller->height() / 2));
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&view, &wheel);
        }
    }
    qreal contentY() const { return scroller->property("contentY").toReal(); }

    QQuickItem* editor = nullptr;
    QQuickItem* area = nullptr;
    QQuickItem* scroller = nullptr;
    EditorController* controller = nullptr;
};

// Run at scale 1 and, by a second test entry, at scale 2.
TEST_F(EditorWheelTest, WheelScrollsPastAnImageWhoseSizeArrivesLate) {
    const QTextDocument& document = *controller->document();
    QTest::qWait(50);
    // Confirms that the answer is being held; otherwise the check that nothing scrolls would not
    // test the state without a picture.
    ASSERT_TRUE(waitUntil([&] { return network.heldCount() == 1; }));
    wheelDown(5);
    EXPECT_EQ(contentY(), 0) << "everything fits while the picture has no size";

    network.releaseHeld();
    // The paragraph after the image. Its top moves beyond 1000 only once the document has been
    // laid out again with the picture's full height.
    const QTextBlock below = document.lastBlock();
    ASSERT_TRUE(waitUntil(
        [&] { return document.documentLayout()->blockBoundingRect(below).top() > 1000; }));
    QTest::qWait(50);
    // The item's height is checked apart from the document's layout, because the scrolling range
    // depends on the item growing as well.
    EXPECT_GT(area->height(), 1000) << "the text item follows the picture's size";
    wheelDown(30);
    // Adding the top padding turns the document position into the scrolled content's coordinate,
    // so it can be compared with contentY plus the visible height.
    const qreal bottom = area->property("topPadding").toReal() +
                         document.documentLayout()->blockBoundingRect(below).bottom();
    // The lower bound shows that the wheel moved well past the start, and the next check that it
    // got all the way to the last line.
    EXPECT_GT(contentY(), 900);
    EXPECT_LE(bottom, contentY() + scroller->height() + 0.5) << "the line below is in sight";
    if (const QByteArray path = qgetenv("VELTAN_EDITOR_WHEEL_PNG"); !path.isEmpty()) {
        view.grabWindow().save(QString::fromLocal8Bit(path));
    }
}

} // namespace
