// The directory and the details view as the window draws them at 1200 × 800, over a test network
// that answers like a small portal: the room a manager's pencil takes, a details view whose
// fields do not fit, and ten thousand cards crossed by the keys and the bar. With
// VELTAN_SCREENSHOT_DIR set, the states are also saved there as PNGs.
#include "AccessHarness.h"
#include "AppFrame.h"
#include "DepartmentList.h"
#include "EmployeeCardsModel.h"
#include "EmployeeDirectory.h"
#include "PersistedKeys.h"
#include "Session.h"
#include "Waiting.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::people;
using namespace veltan::app;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

// Employees e1…eN; the odd ones in the department d1 that u1 heads, with a long address.
QByteArray employees(int count) {
    QStringList entries;
    for (int n = 1; n <= count; ++n) {
        const QString department =
            n % 2 ? QStringLiteral(R"({"id":"d1","name":"Отдел продаж","leadId":"u1"})")
                  : QStringLiteral("null");
        entries
            << QStringLiteral(
                   R"({"id":"e%1","fullName":"Кузнецова Мария Андреевна %1","position":"Ведущий специалист по работе с ключевыми клиентами",
"phone":"+7 (999) 123 45 67","address":"Московская область, г. Химки, ул. Ленинградская, д. 29, корп. 3, подъезд 2, этаж 7, кв. 118",
"createdAt":"2024-01-10T09:00:00Z","user":{"id":"u%1","role":"EMPLOYEE","email":"e%1@veltan.ru","department":%2}})")
                   .arg(n)
                   .arg(department);
    }
    return '[' + entries.join(u',').toUtf8() + ']';
}

class PeopleViewTest : public testing::Test {
protected:
    PeopleViewTest() {
        EXPECT_TRUE(AppFrame::loadFonts());
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        harness.network().respond = [this](const TestNetwork::Sent& sent) {
            if (sent.url.path() == u"/api/employees") {
                return TestNetwork::json(200, list);
            }
            if (sent.url.path() == u"/api/departments") {
                return TestNetwork::json(
                    200, R"([{"id":"d1","name":"Отдел продаж","leadId":"u1","employees":[]}])");
            }
            return TestNetwork::json(200, "[]");
        };
    }

    void show(const QString& role) {
        SessionValues values;
        values.id = QStringLiteral("u1");
        values.role = role;
        values.accessToken = QStringLiteral("access");
        values.refreshToken = QStringLiteral("refresh");
        harness.access().session().login(values);
        harness.frame().attach(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1200 - 260, 800);
        view.setColor(QColor(QStringLiteral("#060813")));
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/People/DirectoryScreen.qml")));
        for (const auto& error : view.errors()) {
            ADD_FAILURE() << error.toString().toStdString();
        }
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        waitUntil([this] { return directory().employees().size() > 0; });
        QCoreApplication::processEvents();
    }
    EmployeeDirectory& directory() { return *view.rootObject()->findChild<EmployeeDirectory*>(); }
    // By the item tree: the delegates a view creates are not QObject children of anything.
    QList<QQuickItem*> all(const char* name) {
        QList<QQuickItem*> found;
        collect(view.contentItem(), QLatin1String(name), found);
        return found;
    }
    static void collect(QQuickItem* item, QLatin1String name, QList<QQuickItem*>& found) {
        if (item->objectName() == name) {
            found << item;
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child, name, found);
        }
    }
    QQuickItem* visible(const char* name) {
        for (QQuickItem* item : all(name)) {
            if (item->isVisible()) {
                return item;
            }
        }
        return nullptr;
    }
    void snapshot(const char* name) {
        const QByteArray folder = qgetenv("VELTAN_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            view.grabWindow().save(QString::fromLocal8Bit(folder) + u'/' +
                                   QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }

    AccessHarness harness;
    QByteArray list = employees(6);
    QQuickView view;
};

// A manager sees the pencil on the cards of the own department, and there the name and the
// position end before it; cards without an icon use the whole width.
TEST_F(PeopleViewTest, AManagersPencilNeverCoversTheName) {
    show(QStringLiteral("MANAGER"));
    snapshot("directory-manager");
    int withPencil = 0;
    int without = 0;
    for (QQuickItem* row : all("identityRow")) {
        QQuickItem* card = row->parentItem()->parentItem();
        const bool pencil = card->property("canEdit").toBool();
        const qreal free = card->width() - 30 - row->width();
        if (pencil) {
            ++withPencil;
            EXPECT_EQ(free, 35);
        } else {
            ++without;
            EXPECT_EQ(free, 0);
        }
    }
    EXPECT_GT(withPencil, 0);
    EXPECT_GT(without, 0);
}

// At 1200 × 800 the six fields do not fit: the area takes the keyboard, End brings the address
// into sight, and a bar shows that it scrolls.
TEST_F(PeopleViewTest, TheDetailsViewScrollsToItsLastField) {
    show(QStringLiteral("ADMIN"));
    directory().openDetails(QStringLiteral("e1"));
    QCoreApplication::processEvents();
    QTest::qWait(50);
    auto* area = qobject_cast<QQuickItem*>(visible("fieldsArea"));
    ASSERT_TRUE(area);
    snapshot("details-1200x800");
    const qreal contentHeight = area->property("contentHeight").toReal();
    ASSERT_GT(contentHeight, area->height()) << "the fields do not fit at this size";
    EXPECT_TRUE(area->property("activeFocusOnTab").toBool());
    area->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->property("contentY").toReal(), contentHeight - area->height());
    QQuickItem* bar = area->findChild<QQuickItem*>(QStringLiteral("scrollTrack"))->parentItem();
    EXPECT_TRUE(bar->property("shown").toBool());
    snapshot("details-1200x800-end");
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(area->property("contentY").toReal(), 0);

    // Read-only fields show the start of a long address and keep the icon free.
    QQuickItem* address = nullptr;
    for (QQuickItem* text : all("readOnlyText")) {
        if (text->isVisible() && text->property("text").toString().startsWith(u"Московская")) {
            address = text;
        }
    }
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->property("truncated").toBool());
    EXPECT_EQ(address->x(), 40);
}

// A chosen department that leaves the list stops filtering, as the selector then says.
TEST_F(PeopleViewTest, AFilterWhoseDepartmentIsGoneFallsBackToAll) {
    show(QStringLiteral("ADMIN"));
    ASSERT_TRUE(waitUntil([this] { return harness.frame().departments().count() == 1; }));
    directory().setDepartmentId(QStringLiteral("d1"));
    EXPECT_EQ(directory().departmentLabel(), QStringLiteral("Отдел продаж"));
    EXPECT_EQ(directory().cards()->rowCount(), 3);
    harness.frame().departments().fill(QJsonArray());
    EXPECT_EQ(directory().departmentId(), QString());
    EXPECT_EQ(directory().departmentLabel(), QStringLiteral("Все отделы"));
    EXPECT_EQ(directory().cards()->rowCount(), 6);
}

// Ten thousand cards: End and Home cross them at once, and the bar can be dragged.
TEST_F(PeopleViewTest, TenThousandCardsAreCrossedByKeysAndTheBar) {
    list = employees(10000);
    show(QStringLiteral("ADMIN"));
    QQuickItem* grid = visible("cardsView");
    ASSERT_TRUE(grid);
    // The grid's final height, once the layout above it has settled.
    ASSERT_TRUE(waitUntil([&] { return grid->height() > 0 && grid->height() < 700; }));
    grid->forceActiveFocus();
    const auto atEnd = [grid] {
        const qreal bottom = grid->property("originY").toReal() +
                             grid->property("contentHeight").toReal() - grid->height();
        return std::abs(grid->property("contentY").toReal() - bottom) < 1;
    };
    QTest::keyClick(&view, Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_TRUE(atEnd()) << grid->property("contentY").toReal() << " of "
                         << grid->property("contentHeight").toReal() << " origin "
                         << grid->property("originY").toReal() << " height " << grid->height();
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_TRUE(grid->property("atYBeginning").toBool());
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_GT(grid->property("contentY").toReal(), 500);

    QQuickItem* track = grid->findChild<QQuickItem*>(QStringLiteral("scrollTrack"));
    ASSERT_TRUE(track);
    const QPoint bottom =
        track->mapToScene(QPointF(track->width() / 2, track->height() - 1)).toPoint();
    // The bar shows for the pointer over it too, not only while the view scrolls.
    QTest::mouseMove(&view, QPoint(5, 5));
    ASSERT_TRUE(waitUntil([&] { return !track->parentItem()->property("shown").toBool(); }));
    QTest::mouseMove(&view, bottom - QPoint(100, 0));
    QTest::mouseMove(&view, bottom);
    ASSERT_TRUE(waitUntil([&] { return track->parentItem()->property("shown").toBool(); }));
    QTest::mouseClick(&view, Qt::LeftButton, {}, bottom);
    QCoreApplication::processEvents();
    EXPECT_TRUE(atEnd());
    snapshot("directory-10000-end");
}

} // namespace
