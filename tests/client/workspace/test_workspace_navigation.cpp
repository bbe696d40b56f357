/*
 * Drives WorkspaceNavigation as a sidebar would, by choosing sections and subsections and setting
 * the user's details, and reads back the active section, the unfolded list, the chosen categories
 * and the rows of the section model. The active section and the open list are separate state: a
 * click can fold a list while its section stays active. The last tests put a LeaveGuard between
 * the click and the change of section, so that a held form turns the change into a question first.
 */
#include "DisplayCut.h"
#include "FrameSections.h"
#include "WorkspaceNavigation.h"

#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::workspace;

namespace {

QStringList sectionIds(WorkspaceNavigation& navigation) {
    QStringList ids;
    const SidebarSectionsModel& sections = *navigation.sections();
    for (int row = 0; row < sections.rowCount(); ++row) {
        ids << sections.index(row).data(SidebarSectionsModel::SectionIdRole).toString();
    }
    return ids;
}

// The profile section is missing until a profile id is set; it then takes its place between search
// and users, and the rows after it move down by one.
TEST(WorkspaceNavigation, OffersTheOwnProfileOnlyWithAProfile) {
    WorkspaceNavigation navigation(frameSections());
    EXPECT_EQ(sectionIds(navigation), (QStringList{"home", "search", "users", "companies",
                                                   "knowledge", "news", "folders", "info"}));
    navigation.setProfileId(QStringLiteral("17"));
    EXPECT_EQ(sectionIds(navigation),
              (QStringList{"home", "search", "profile", "users", "companies", "knowledge", "news",
                           "folders", "info"}));
}

// Looks the row up by section id on each call, because row numbers shift when the profile section
// appears. Returns null when no row has that id or when the role holds no item model.
QAbstractItemModel* subsectionsOf(WorkspaceNavigation& navigation, const QString& sectionId) {
    const SidebarSectionsModel& sections = *navigation.sections();
    for (int row = 0; row < sections.rowCount(); ++row) {
        const QModelIndex index = sections.index(row);
        if (index.data(SidebarSectionsModel::SectionIdRole).toString() == sectionId) {
            return qobject_cast<QAbstractItemModel*>(
                index.data(SidebarSectionsModel::SubsectionsRole).value<QObject*>());
        }
    }
    return nullptr;
}

TEST(WorkspaceNavigation, SubsectionsAreTypedListsThatOutliveARefill) {
    WorkspaceNavigation navigation(frameSections());
    QAbstractItemModel* news = subsectionsOf(navigation, QStringLiteral("news"));
    ASSERT_NE(news, nullptr);
    ASSERT_GT(news->rowCount(), 1);
    // Role numbers are looked up by name, the way a QML delegate addresses them, so the names
    // code, label and iconName are part of what is tested.
    const QHash<int, QByteArray> roles = news->roleNames();
    const QModelIndex first = news->index(0, 0);
    EXPECT_EQ(first.data(roles.key("code")).toString(), QStringLiteral("all"));
    EXPECT_FALSE(first.data(roles.key("label")).toString().isEmpty());
    EXPECT_FALSE(first.data(roles.key("iconName")).toString().isEmpty());
    ASSERT_NE(subsectionsOf(navigation, QStringLiteral("home")), nullptr);
    EXPECT_EQ(subsectionsOf(navigation, QStringLiteral("home"))->rowCount(), 0);

    // A refill (the profile section appears) keeps the list objects the sidebar is bound to.
    navigation.setProfileId(QStringLiteral("17"));
    // Pointer equality is the point: a new object with equal rows would leave the sidebar bound to
    // the old one.
    EXPECT_EQ(subsectionsOf(navigation, QStringLiteral("news")), news);
    EXPECT_GT(news->rowCount(), 1);
}

TEST(WorkspaceNavigation, AHugeNameOrEmailIsCutBeforeTheSidebarShowsIt) {
    WorkspaceNavigation navigation(frameSections());
    const QString huge(5'000'000, u'я');
    navigation.setFullName(huge);
    navigation.setEmail(huge + QStringLiteral("@veltan.ru"));
    EXPECT_LE(navigation.userTitle().size(), oneLineChars);
    EXPECT_LE(navigation.email().size(), oneLineChars);
    navigation.setEmail(QStringLiteral("ivan@veltan.ru"));
    EXPECT_EQ(navigation.email(), QStringLiteral("ivan@veltan.ru"));
}

TEST(WorkspaceNavigation, StartsOnHomeWithEverythingFolded) {
    const WorkspaceNavigation navigation(frameSections());
    EXPECT_EQ(navigation.activeSection(), QStringLiteral("home"));
    EXPECT_EQ(navigation.newsCategory(), QStringLiteral("all"));
    EXPECT_EQ(navigation.knowledgeCategory(), QStringLiteral("all"));
    EXPECT_EQ(navigation.openList(), QString());
    EXPECT_FALSE(navigation.signOutOpen());
}

// One row of the click table: the section ids clicked in turn on a fresh navigation, and what is
// active and unfolded afterwards, where an empty openList means all folded.
struct ClickCase {
    const char* name;
    QStringList clicks;
    const char* activeSection;
    const char* openList;
};

class SectionClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(SectionClicks, UnfoldAndFoldTheLists) {
    WorkspaceNavigation navigation(frameSections());
    for (const QString& id : GetParam().clicks) {
        // Traced for {news, news}: the first click makes news active and unfolds it, the second
        // folds the list and leaves news active, so the end state is news with an empty open list.
        navigation.chooseSection(id);
    }
    EXPECT_EQ(navigation.activeSection(), QString::fromLatin1(GetParam().activeSection));
    EXPECT_EQ(navigation.openList(), QString::fromLatin1(GetParam().openList));
}

// In these cases at most one list is open at a time, and an id that names no section, such as
// admin, leaves both values as they were. The case names become test names, so they hold only
// letters.
INSTANTIATE_TEST_SUITE_P(
    Table, SectionClicks,
    ::testing::Values(ClickCase{"NewsUnfolds", {"news"}, "news", "news"},
                      ClickCase{"SecondClickFoldsAndStays", {"news", "news"}, "news", ""},
                      ClickCase{"ThirdClickUnfoldsAgain", {"news", "news", "news"}, "news", "news"},
                      ClickCase{"NewsFoldsKnowledge", {"knowledge", "news"}, "news", "news"},
                      ClickCase{
                          "KnowledgeFoldsNews", {"news", "knowledge"}, "knowledge", "knowledge"},
                      ClickCase{"OtherSectionFoldsAll", {"knowledge", "folders"}, "folders", ""},
                      ClickCase{"UnknownSectionChangesNothing", {"news", "admin"}, "news", "news"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkspaceNavigation, SubsectionChoiceSurvivesSwitchingSections) {
    WorkspaceNavigation navigation(frameSections());
    navigation.chooseSection(QStringLiteral("news"));
    navigation.chooseSubsection(QStringLiteral("news"), QStringLiteral("events"));
    navigation.chooseSection(QStringLiteral("knowledge"));
    navigation.chooseSubsection(QStringLiteral("knowledge"), QStringLiteral("cases"));
    navigation.chooseSection(QStringLiteral("folders"));
    navigation.chooseSection(QStringLiteral("news"));

    // Coming back to news finds events still chosen, though knowledge and folders were active in
    // between: each of the two sections keeps its own choice.
    EXPECT_EQ(navigation.activeSection(), QStringLiteral("news"));
    EXPECT_EQ(navigation.newsCategory(), QStringLiteral("events"));
    EXPECT_EQ(navigation.knowledgeCategory(), QStringLiteral("cases"));
    EXPECT_EQ(navigation.chosenSubsections().value(QStringLiteral("news")).toString(),
              QStringLiteral("events"));
}

TEST(WorkspaceNavigation, ChoosingASubsectionKeepsTheActiveSection) {
    WorkspaceNavigation navigation(frameSections());
    navigation.chooseSection(QStringLiteral("news"));
    navigation.chooseSubsection(QStringLiteral("knowledge"), QStringLiteral("templates"));
    // The knowledge category changes while news stays active and unfolded: choosing a subsection
    // does not open its section.
    EXPECT_EQ(navigation.activeSection(), QStringLiteral("news"));
    EXPECT_EQ(navigation.openList(), QStringLiteral("news"));
    EXPECT_EQ(navigation.knowledgeCategory(), QStringLiteral("templates"));
}

struct UserCase {
    const char* role;
    const char* title;
};

class UserBlock : public ::testing::TestWithParam<UserCase> {};

TEST_P(UserBlock, NamesTheRoleOfManagersAndAdministratorsOnly) {
    WorkspaceNavigation navigation(frameSections());
    navigation.setFullName(QStringLiteral("Иван Смирнов"));
    navigation.setRole(QString::fromLatin1(GetParam().role));
    EXPECT_EQ(navigation.userTitle(), QString::fromUtf8(GetParam().title));
}

// Only the upper-case ADMIN and MANAGER replace the name with a role title; lower-case admin and
// an empty role show the full name.
INSTANTIATE_TEST_SUITE_P(Table, UserBlock,
                         ::testing::Values(UserCase{"ADMIN", "Администратор"},
                                           UserCase{"MANAGER", "Руководитель"},
                                           UserCase{"EMPLOYEE", "Иван Смирнов"},
                                           UserCase{"admin", "Иван Смирнов"},
                                           UserCase{"", "Иван Смирнов"}));

} // namespace

// held says whether a form has unsaved work before the click on users, and asked whether the guard
// must then be asking. activeAfter is read after the answer, if there is one.
struct LeaveCase {
    const char* name;
    bool held;
    // What the user answers when asked: "keep", "discard", or nothing ("").
    const char* answer;
    const char* activeAfter;
    bool asked;
};

class LeavingAScreen : public testing::TestWithParam<LeaveCase> {};

// Another section replaces the screen: with unsaved work it waits for the user's answer, and only
// "Отменить изменения" lets the work go.
TEST_P(LeavingAScreen, GoesThroughTheGuard) {
    // Declared before the navigation, which is given its address, so it is destroyed after it.
    LeaveGuard guard;
    QObject form;
    guard.setHeld(&form, GetParam().held);
    WorkspaceNavigation navigation(frameSections());
    navigation.setLeaveGuard(&guard);
    navigation.chooseSection(QStringLiteral("users"));

    EXPECT_EQ(guard.asking(), GetParam().asked);
    if (QByteArray(GetParam().answer) == "keep") {
        guard.keepEditing();
    } else if (QByteArray(GetParam().answer) == "discard") {
        guard.discardChanges();
    }
    if (QByteArray(GetParam().answer) != "") {
        EXPECT_FALSE(guard.asking()) << "an answer puts the question away";
    }
    EXPECT_EQ(navigation.activeSection(), QString::fromLatin1(GetParam().activeAfter));
    // Keeping leaves the form held and only discarding clears the hold, so held=true with discard
    // must end as false.
    EXPECT_EQ(guard.holding(), GetParam().held && QByteArray(GetParam().answer) != "discard");
}

INSTANTIATE_TEST_SUITE_P(Work, LeavingAScreen,
                         testing::Values(LeaveCase{"NothingHeldGoesAtOnce", false, "", "users",
                                                   false},
                                         LeaveCase{"HeldWorkWaits", true, "", "home", true},
                                         LeaveCase{"KeepEditingStays", true, "keep", "home", true},
                                         LeaveCase{"DiscardGoes", true, "discard", "users", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeaveGuard, LetsGoOfWorkThatEndsAndAsksNothingForTheOwnSection) {
    LeaveGuard guard;
    WorkspaceNavigation navigation(frameSections());
    navigation.setLeaveGuard(&guard);
    {
        // The inner scope destroys the form while it is still held, so the hold has to end with
        // the object and not with a setHeld call.
        QObject form;
        guard.setHeld(&form, true);
        // Home is already active at the start, so there is nothing to leave even though work is
        // held.
        navigation.chooseSection(QStringLiteral("home"));
        EXPECT_FALSE(guard.asking()) << "clicking the shown section replaces nothing";
        guard.setHeld(&form, false);
        EXPECT_FALSE(guard.holding());
        guard.setHeld(&form, true);
        EXPECT_TRUE(guard.holding());
    }
    EXPECT_FALSE(guard.holding()) << "a form that is gone holds nothing";
    int left = 0;
    // With nothing held, leave runs its callback at once and exactly once.
    guard.leave([&] { ++left; });
    EXPECT_EQ(left, 1);
}
