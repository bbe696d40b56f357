// The excerpts of both kinds and the one ordering and filtering rule of the news feed and the
// knowledge base.
#include "PublicationExcerpt.h"
#include "PublicationOrdering.h"

#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

struct ExcerptCase {
    const char* html;
    const char* news;
    const char* article;
};

class Excerpt : public testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpt, OfEachKind) {
    const QString html = QString::fromUtf8(GetParam().html);
    EXPECT_EQ(publicationExcerpt(html, PublicationKind::News), QString::fromUtf8(GetParam().news));
    EXPECT_EQ(publicationExcerpt(html, PublicationKind::Article),
              QString::fromUtf8(GetParam().article));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, Excerpt,
    testing::Values(ExcerptCase{"<p>Первый</p><p></p><p>Второй<br>Третий</p>",
                                "Первый Второй Третий", "ПервыйВторойТретий"},
                    ExcerptCase{"<p>Один</p><p>Два</p>", "ОдинДва", "ОдинДва"},
                    ExcerptCase{"<P> x </P><BR/><p>\n</p>y<br />z", "x  y z", " x \nyz"},
                    ExcerptCase{"a ␣␣ b", "a   b", "a ␣␣ b"},
                    ExcerptCase{"<p>&lt;b&gt; &amp; &quot;</p>", "<b> & \"", "<b> & \""},
                    ExcerptCase{"<img src=x onerror=\"alert('<p>')\">Текст<!-- <p>скрыто</p> -->",
                                "Текст", "Текст"},
                    ExcerptCase{"  <p>край</p>  ", "край", "  край  "}, ExcerptCase{"", "", ""},
                    ExcerptCase{"<p>открыт <b", "открыт", "открыт "}));

struct FlowingCase {
    const char* excerpt;
    qsizetype limit;
    const char* shown;
};

class Flowing : public testing::TestWithParam<FlowingCase> {};

// A card lays its excerpt out as one paragraph: the lines of a code block flow on, and a word or
// a time is never split by a line break that the excerpt carried.
TEST_P(Flowing, OnACard) {
    EXPECT_EQ(flowingText(QString::fromUtf8(GetParam().excerpt), GetParam().limit),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Excerpts, Flowing,
    testing::Values(FlowingCase{"int main() {\n    return 0;\n}", 100, "int main() { return 0; }"},
                    FlowingCase{"  \t\r\n начало  и\fконец \n ", 100, "начало и конец"},
                    FlowingCase{"встреча в 16:00, команды", 100, "встреча в 16:00, команды"},
                    FlowingCase{"один\n\nдва три", 8, "один два"},
                    FlowingCase{"один   два", 5, "один "}, FlowingCase{"\n\n", 10, ""},
                    FlowingCase{"a\u00a0b", 10, "a\u00a0b"}));

PublicationEntry entry(const char* id, const char* date, bool pinned = false,
                       const char* title = "", const char* category = "", QStringList tags = {},
                       const char* text = "") {
    PublicationEntry made;
    made.id = QString::fromLatin1(id);
    made.date = QString::fromLatin1(date);
    made.pinned = pinned;
    made.title = QString::fromUtf8(title);
    made.category = QString::fromUtf8(category);
    made.tags = tags;
    made.text = QString::fromUtf8(text);
    return made;
}

QStringList idsOf(const QList<PublicationEntry>& entries, const QString& category,
                  const QString& search) {
    PublicationOrdering ordering(QTimeZone::utc());
    ordering.setEntries(entries);
    QStringList ids;
    for (const qsizetype position : ordering.ordered(category, search)) {
        ids.append(entries[position].id.toString());
    }
    return ids;
}

TEST(PublicationOrdering, PinnedFirstThenNewestByMomentEqualAndUnreadableDatesKeepListOrder) {
    const QList<PublicationEntry> entries{
        entry("old", "2025-01-01T10:00:00Z"),
        entry("nodate", "вчера"),
        entry("pinnedLastYear", "2024-06-01T00:00:00Z", true),
        entry("sameA", "2025-03-01T10:00:00+03:00"),
        entry("sameB", "2025-03-01T07:00:00Z"),
        entry("pinnedNew", "2025-02-01T00:00:00Z", true),
        entry("newest", "2025-03-02T00:00:00Z"),
        entry("missing", ""),
    };
    EXPECT_EQ(idsOf(entries, QStringLiteral("all"), QString()),
              (QStringList{"pinnedNew", "pinnedLastYear", "newest", "sameA", "sameB", "old",
                           "nodate", "missing"}));
}

struct FilterCase {
    const char* category;
    const char* search;
    QStringList ids;
};

class Filter : public testing::TestWithParam<FilterCase> {};

TEST_P(Filter, ByCategoryAndSearch) {
    const QList<PublicationEntry> entries{
        entry("a", "2025-03-05T00:00:00Z", false, "Ёлка в офисе", "events"),
        entry("b", "2025-03-04T00:00:00Z", false, "Елка и ель", "press"),
        entry("c", "2025-03-03T00:00:00Z", false, "Отчёт", "", {QStringLiteral("Финансы")}),
        entry("d", "2025-03-02T00:00:00Z", false, "Итоги", "myevents", {}, "текст про  Офис"),
    };
    EXPECT_EQ(idsOf(entries, QString::fromUtf8(GetParam().category),
                    QString::fromUtf8(GetParam().search)),
              GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Filter,
    testing::Values(FilterCase{"all", "", {"a", "b", "c", "d"}},
                    FilterCase{"all", "   ", {"a", "b", "c", "d"}},
                    FilterCase{"events", "", {"a", "d"}}, FilterCase{"processes", "", {}},
                    FilterCase{"all", "ёлка", {"a"}}, FilterCase{"all", "ЁЛКА", {"a"}},
                    FilterCase{"all", "елка", {"b"}}, FilterCase{"all", "финансы", {"c"}},
                    FilterCase{"all", "офис", {"a", "d"}}, FilterCase{"all", " офис", {"a", "d"}},
                    FilterCase{"all", " итоги", {}}, FilterCase{"all", "  офис", {"d"}},
                    FilterCase{"events", "итоги", {"d"}}));

TEST(SimpleLowerCase, MapsEachLetterToOne) {
    EXPECT_EQ(simpleLowerCase(QStringLiteral("ЁЖ İ Σ 𐐀")), QStringLiteral("ёж i σ 𐐨"));
}

} // namespace
