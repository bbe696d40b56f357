/*
 * Turns the summary's "recent" object into one list of display items. A single table drives both
 * public walks: each row names the array to read, the fixed texts and colours, and the function
 * that words an entry. Building appends items in table order, sorts small records of position and
 * instant, then moves the items into the final feed. Because counting reads the same table, the
 * count covers exactly the arrays that building goes through.
 */
#include "ActivityFeed.h"

#include "PortalDateTime.h"
#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <functional>
#include <optional>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::workspace {

namespace {

using Sentence = std::function<QString(const QJsonObject&)>;

// The pointers refer to string literals, so they stay valid for the whole run and end in the zero
// that fromUtf16 looks for. `name` becomes the item's kind and so the first half of its key, while
// `recentField` is the array's name in the summary.
struct Kind {
    const char16_t* name;
    const char16_t* recentField;
    const char16_t* title;
    const char16_t* icon;
    const char16_t* squareColor;
    const char16_t* iconColor;
    Sentence sentence;
};

// A missing field or one that is not a string gives an empty text; numbers are not converted here.
QString text(const QJsonObject& entry, QStringView field) {
    return entry.value(field).toString();
}

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Built once, on the first call, and only read afterwards. C++ makes that first initialisation
// thread-safe, which matters because the feed may be built on a worker thread. The order of the
// rows decides the order of items with equal instants.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {u"addUser", u"employees", u"Новый сотрудник", u"user-plus", u"#142E34", u"#08B363",
         [](const QJsonObject& entry) {
             return text(entry, u"fullName") +
                    QStringLiteral(" присоединился к команде в качестве ") +
                    text(entry, u"position");
         }},
        {u"addDepartment", u"departments", u"Создан новый отдел", u"building-apartment", u"#0F1C36",
         u"#50A2FF",
         [](const QJsonObject& entry) {
             return QStringLiteral("Новый отдел ") + quoted(text(entry, u"name"));
         }},
        {u"addNews", u"news", u"Обновление новостей", u"newspaper", u"#0F1C36", u"#50A2FF",
         [](const QJsonObject& entry) {
             return QStringLiteral("Добавлена новость: ") + quoted(text(entry, u"title"));
         }},
        {u"addKnowledge", u"knowledge", u"Обновление базы знаний", u"book-open", u"#0F1C36",
         u"#50A2FF",
         [](const QJsonObject& entry) {
             return QStringLiteral("Добавлена новая статья: ") + quoted(text(entry, u"title"));
         }},
    };
    return table;
}

// Where an item stands in the order of kinds and when it was made; only these move while sorting.
struct Dated {
    // Position in the unsorted item list, which must not change until the feed has been assembled.
    qsizetype index;
    // Empty when the entry's date could not be read.
    std::optional<qint64> instant;
};

} // namespace

// Counts array elements without looking into them, so it is an upper bound for the feed: an array
// of two objects and a null counts 3 but yields 2 items.
qsizetype activityEntryCount(const QJsonValue& summary) {
    const QJsonObject recent = summary.toObject().value(u"recent").toObject();
    qsizetype count = 0;
    for (const Kind& kind : kinds()) {
        count += recent.value(kind.recentField).toArray().size();
    }
    return count;
}

// Works from its arguments and the constant table alone, so it can run away from the window's
// thread. A value of the wrong type becomes an empty object or array, and the loops then simply
// find nothing.
QList<ActivityItem> buildActivityFeed(const QJsonValue& summary, const QTimeZone& localZone) {
    const QJsonObject recent = summary.toObject().value(u"recent").toObject();
    QList<ActivityItem> items;
    std::vector<Dated> dated;
    for (const Kind& kind : kinds()) {
        const QJsonArray entries = recent.value(kind.recentField).toArray();
        items.reserve(items.size() + entries.size());
        dated.reserve(dated.size() + static_cast<size_t>(entries.size()));
        // One copy of each fixed text, shared by every item of the kind.
        const ActivityItem look{QString::fromUtf16(kind.name),
                                {},
                                QString::fromUtf16(kind.title),
                                {},
                                {},
                                QString::fromUtf16(kind.icon),
                                QString::fromUtf16(kind.squareColor),
                                QString::fromUtf16(kind.iconColor)};
        for (const QJsonValue& value : entries) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject entry = value.toObject();
            ActivityItem item = look;
            item.id = portalText(entry.value(u"id"));
            item.sentence = kind.sentence(entry);
            item.createdAt = text(entry, u"createdAt");
            const std::optional<QDateTime> moment = parsePortalDateTime(item.createdAt, localZone);
            // Must come before the append: items.size() is then the position this item is about to
            // take.
            dated.push_back(
                {items.size(), moment ? std::optional(moment->toMSecsSinceEpoch()) : std::nullopt});
            items.append(std::move(item));
        }
    }
    // Undated entries compare equal to each other and after every dated one, and the stable sort
    // keeps table order for ties. Instants 100, none, 300, 100 at positions 0 to 3 come out as
    // positions 2, 0, 3, 1.
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        return a.instant && (!b.instant || *a.instant > *b.instant);
    });
    QList<ActivityItem> feed;
    feed.reserve(items.size());
    for (const Dated& entry : dated) {
        // Each position occurs once in `dated`, so no item is moved from twice.
        feed.append(std::move(items[entry.index]));
    }
    return feed;
}

// The kind is needed because ids may repeat between kinds: id 7 gives "addUser:7" and "addNews:7".
QString activityKey(const ActivityItem& item) {
    return item.kind + u':' + item.id;
}

QString activityHeading(qsizetype itemCount) {
    return QStringLiteral("Последние обновления (%1)").arg(itemCount);
}

} // namespace veltan::workspace
