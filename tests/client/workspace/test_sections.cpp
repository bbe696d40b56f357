/*
 * Compares the frame's section list with fixed expectations: the order of ids, the screen of each,
 * and the category rows under news and knowledge. The screens are also looked up in the resource
 * system, so a section whose QML was left out of the build fails here.
 */
#include "FrameSections.h"
#include "PublicationCategories.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>

using namespace veltan::workspace;

namespace {

using veltan::publications::Category;

TEST(Sections, ComeInSidebarOrderEachWithItsScreen) {
    const QList<std::pair<QString, QString>> expected = {
        {"home", "Workspace/HomeScreen.qml"},    {"search", "Search/SearchScreen.qml"},
        {"profile", "People/ProfileScreen.qml"}, {"users", "People/DirectoryScreen.qml"},
        {"companies", "Org/OrgScreen.qml"},      {"knowledge", "Publications/KnowledgeScreen.qml"},
        {"news", "Publications/NewsScreen.qml"}, {"folders", "Files/FilesScreen.qml"},
        {"info", "Workspace/AboutScreen.qml"},
    };
    const QList<WorkspaceSection>& sections = frameSections().sections();
    // An ASSERT, because the loop indexes expected by positions in sections.
    ASSERT_EQ(sections.size(), expected.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const auto& [id, screen] = expected[i];
        EXPECT_EQ(sections[i].id, id);
        EXPECT_EQ(sections[i].screen, QUrl(QStringLiteral("qrc:/qt/qml/Veltan/") + screen));
        // The same resource has two spellings: a qrc: URL in the section and a :/ path for QFile.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/qt/qml/Veltan/") + screen))
            << qPrintable(screen) << " is not built in";
    }
}

// Works on any row type with a code field, so subsections and categories can be compared as plain
// lists, order included.
template <typename Row> QStringList codesOf(const QList<Row>& rows) {
    QStringList codes;
    for (const Row& row : rows) {
        codes.append(row.code);
    }
    return codes;
}

TEST(Sections, NewsAndKnowledgeUnfoldTheirCategories) {
    for (const auto& [id, categories] :
         {std::pair{"news", &veltan::publications::newsCategories()},
          std::pair{"knowledge", &veltan::publications::knowledgeCategories()}}) {
        const WorkspaceSection* section = frameSections().find(QString::fromLatin1(id));
        ASSERT_NE(section, nullptr) << id;
        EXPECT_EQ(codesOf(section->subsections), codesOf(*categories)) << id;
        EXPECT_EQ(section->subsections.first().label, QStringLiteral("Все"))
            << id << ": in the sidebar «all» is every category";
    }
}

} // namespace
