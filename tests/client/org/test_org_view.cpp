// The organisation screen and the department form as the window draws them: the texts and parts
// each state shows. With VELTAN_SCREENSHOT_DIR set, every state is also saved there as a PNG.
#include "DepartmentForm.h"
#include "OrgFixture.h"
#include "OrgStructure.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <gtest/gtest.h>

using namespace veltan::org;
using namespace veltan::app;

// The QML modules are linked statically, so each plugin needs a reference from the program.
// Without it the linker may drop the plugin and the import in QML would fail at run time.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

// Loads the real QML screen into a window on top of the same fixture. The view is a member here
// and the fixture a base class, so the view and its items are destroyed before the objects they
// use.
class OrgViewTest : public testing::Test, public OrgFixture {
protected:
    OrgViewTest() {
        EXPECT_TRUE(AppFrame::loadFonts()) << "the typeface is compiled in, read in place";
        signIn(QStringLiteral("ADMIN"), QStringLiteral("u9"));
        // Six members with the head among them, then one with a phone, then one without head.
        QByteArray first =
            department("1", "Отдел разработки", "u1", {"u2", "u1", "u3", "u4", "u5", "u6"});
        // Replaces every empty phone in the first department, the head's included. The other
        // departments keep theirs empty, which the check for "Номер не указан" on the third one
        // needs.
        first.replace(R"("phone":"")", R"("phone":"+7 (916) 204 17 35")");
        departments = '[' + first + ',' + department("2", "Бухгалтерия", "", {"u7"}) + ',' +
                      department("3", "Маркетинг", "u8", {"u8"}) + ']';
    }

    // Loads the screen and returns its root item once requests and animations have had time to
    // finish. The frame is attached to the engine before the source is set, because the QML is
    // evaluated during setSource(). Tests that change departments or employees do so before
    // calling this. Loading errors are reported as test failures.
    QQuickItem* show() {
        harness.frame().attach(*view.engine());
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1200, 800);
        view.setColor(QColor(QStringLiteral("#060813")));
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Org/OrgScreen.qml")));
        for (const auto& error : view.errors()) {
            ADD_FAILURE() << error.toString().toStdString();
        }
        view.show();
        settle();
        settleAnimations();
        return view.rootObject();
    }
    // Valid only after show() has loaded the screen, since the result is dereferenced without a
    // check. form() returns a pointer instead, because the form does not exist until it is opened,
    // so tests assert it first.
    OrgStructure& screen() { return *view.rootObject()->findChild<OrgStructure*>(); }
    DepartmentForm* form() { return view.rootObject()->findChild<DepartmentForm*>(); }
    // A fixed wait with the event loop running, so that unfolding cards and opening lists reach
    // their final state before texts are read or a picture is taken.
    void settleAnimations() { QTest::qWait(400); }
    // The visible texts of the window, in item order.
    QStringList texts() {
        QStringList shown;
        collect(view.contentItem(), shown);
        return shown;
    }
    // Walks the tree depth first, each item before its children. An invisible item ends its whole
    // branch, but opacity is not considered. Text items are recognised by their class name, so an
    // item whose class lacks "Text" adds nothing itself, though its children are still visited.
    void collect(QQuickItem* item, QStringList& shown) {
        if (!item->isVisible()) {
            return;
        }
        const QVariant text = item->property("text");
        if (QByteArray(item->metaObject()->className()).contains("Text") && text.isValid() &&
            !text.toString().isEmpty()) {
            shown << text.toString();
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child, shown);
        }
    }
    // Does nothing unless the variable is set. The folder has to exist already, since saving an
    // image does not create it.
    void snapshot(const char* name) {
        const QByteArray folder = qgetenv("VELTAN_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            view.grabWindow().save(QString::fromLocal8Bit(folder) + u'/' +
                                   QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }

    QQuickView view;
};

TEST_F(OrgViewTest, TheSelectedCardUnfoldsAndTheDetailsShowTheHeadAndMembers) {
    show();
    snapshot("org-screen");
    const QStringList shown = texts();
    for (const char* expected :
         {"Добавить отдел", "Отделы", "6 сотрудников", "1 сотрудников", "Рук.", "Еще 1 сотрудников",
          "Руководитель отдела:", "u1@veltan.ru", "+7 (916) 204 17 35", "Сотрудники:"}) {
        // Compares whole strings, not parts of them, so "1 сотрудников" is not satisfied by "Еще 1
        // сотрудников".
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
    }
    // The third department has a head as well, so a single badge shows that only the selected card
    // is unfolded.
    EXPECT_EQ(shown.count(QStringLiteral("Рук.")), 1);

    screen().select(1);
    settleAnimations();
    snapshot("org-screen-no-head");
    EXPECT_TRUE(texts().contains(QStringLiteral("В отделе нет руководителя")));
    screen().select(2);
    settleAnimations();
    EXPECT_TRUE(texts().contains(QStringLiteral("Номер не указан")));
    EXPECT_FALSE(texts().contains(QStringLiteral("В отделе нет сотрудников")))
        << "the head is the only member: the grid is empty, no text";
}

TEST_F(OrgViewTest, WithoutDepartmentsBothPanelsSaySo) {
    departments = "[]";
    show();
    snapshot("org-screen-empty");
    EXPECT_EQ(texts().count(QStringLiteral("Нет отделов")), 2);
}

TEST_F(OrgViewTest, TheFormOpensOnePickerAtATimeAndSummarisesTheChoice) {
    show();
    screen().openCreate();
    // Gives the QML a turn of the event loop to create the form, which the next line looks up;
    // settle() then lets the form's own requests finish.
    QCoreApplication::processEvents();
    ASSERT_TRUE(form());
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("Создать")));
    form()->setName(QStringLiteral("Отдел продаж-2"));
    form()->toggleHeadList();
    settleAnimations();
    snapshot("department-form-head-list");
    EXPECT_TRUE(texts().contains(QStringLiteral("Иванов 1")));

    form()->chooseHead(QStringLiteral("u1"));
    form()->toggleMemberList();
    for (const char* id : {"u2", "u3", "u4", "u5", "u6", "u7", "u8"}) {
        form()->toggleMember(QString::fromLatin1(id));
    }
    settleAnimations();
    snapshot("department-form-member-list");
    const QStringList shown = texts();
    // The head u1 is chosen separately and not counted among the seven. The summary names five of
    // them and gathers the rest as "+2".
    EXPECT_TRUE(shown.contains(QStringLiteral("Выбранные сотрудники (7)")));
    EXPECT_TRUE(shown.contains(QStringLiteral("+2")));
    EXPECT_FALSE(form()->headListOpen());

    form()->toggleMemberList();
    settleAnimations();
    snapshot("department-form-summary");
}

// The topmost item that draws something at `scenePoint`, by paint order (z, then declaration).
QQuickItem* drawnAt(QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible() || item->opacity() <= 0) {
        return nullptr;
    }
    QList<QQuickItem*> children = item->childItems();
    // The sort must be stable to keep declaration order among equal z. Siblings with z 0, 1, 0
    // sort to first, third, second, and the backward walk then tries the second, the third and the
    // first.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem* hit = drawnAt(*child, scenePoint)) {
            return hit;
        }
    }
    // Plain containers and mouse areas paint nothing, so they must not count as covering what lies
    // below. The point is mapped into the item's own coordinates, which contains() expects.
    const bool draws = item->flags().testFlag(QQuickItem::ItemHasContents);
    return draws && item->contains(item->mapFromScene(scenePoint)) ? item : nullptr;
}

// True for the ancestor itself too, and false for null, so a point where nothing is drawn fails
// the check below.
bool inside(QQuickItem* item, QQuickItem* ancestor) {
    for (; item; item = item->parentItem()) {
        if (item == ancestor) {
            return true;
        }
    }
    return false;
}

// Editing a department with members: the open head list lies over the member chips, down to its
// last option.
TEST_F(OrgViewTest, TheHeadListLiesOverTheMemberChips) {
    employees = employeeList(9);
    show();
    screen().openEdit();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form());
    settle();
    ASSERT_GT(form()->chosenMembers()->rowCount(), 0);
    form()->toggleHeadList();
    settleAnimations();
    snapshot("department-form-edit-head-list");
    auto* list = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("headList"));
    ASSERT_TRUE(list && list->isVisible());
    auto* chips = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("chosenGrid"));
    ASSERT_TRUE(chips);
    const QRectF listRect = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF chipsRect = chips->mapRectToScene(QRectF(0, 0, chips->width(), chips->height()));
    // Without an overlap the sampling below would pass and prove nothing about the stacking order.
    ASSERT_TRUE(listRect.intersects(chipsRect)) << "the list reaches over the chips";
    // Samples down the middle of the list every 10 px, keeping off both edges. A list 100 px high
    // is probed at offsets 5, 15 and so on up to 95, so its last option is covered too.
    for (qreal y = listRect.top() + 5; y < listRect.bottom() - 2; y += 10) {
        const QPointF point(listRect.center().x(), y);
        QQuickItem* hit = drawnAt(view.contentItem(), point);
        EXPECT_TRUE(inside(hit, list))
            << "at y " << y << ": " << (hit ? hit->metaObject()->className() : "nothing");
    }
}

} // namespace
