#include "ActivityFeed.h"

#include "PortalDateTime.h"
#include "PortalValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Sentence = std::function<QString(const QJsonObject&)>;

struct Kind {
    const char16_t* name;
    const char16_t* recentField;
    const char16_t* title;
    const char16_t* icon;
    const char16_t* squareColor;
    const char16_t* iconColor;
    Sentence sentence;
};

QString text(const QJsonObject& entry, QStringView field) {
    return entry.value(field).toString();
}

QString quoted(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}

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

struct Dated {
    ActivityItem item;
    std::optional<qint64> instant;
};

} // namespace

QList<ActivityItem> buildActivityFeed(const QJsonValue& summary, const QTimeZone& localZone) {
    const QJsonObject recent = summary.toObject().value(u"recent").toObject();
    std::vector<Dated> dated;
    for (const Kind& kind : kinds()) {
        for (const QJsonValue& value : recent.value(kind.recentField).toArray()) {
            if (!value.isObject()) {
                continue;
            }
            const QJsonObject entry = value.toObject();
            ActivityItem item{QString::fromUtf16(kind.name),
                              portalIdentifier(entry.value(u"id")),
                              QString::fromUtf16(kind.title),
                              kind.sentence(entry),
                              text(entry, u"createdAt"),
                              QString::fromUtf16(kind.icon),
                              QString::fromUtf16(kind.squareColor),
                              QString::fromUtf16(kind.iconColor)};
            const std::optional<QDateTime> moment = parsePortalDateTime(item.createdAt, localZone);
            dated.push_back({std::move(item),
                             moment ? std::optional(moment->toMSecsSinceEpoch()) : std::nullopt});
        }
    }
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
        return a.instant && (!b.instant || *a.instant > *b.instant);
    });
    QList<ActivityItem> feed;
    feed.reserve(static_cast<qsizetype>(dated.size()));
    for (Dated& entry : dated) {
        feed.append(std::move(entry.item));
    }
    return feed;
}

QString activityKey(const ActivityItem& item) {
    return item.kind + u':' + item.id;
}

QString activityHeading(qsizetype itemCount) {
    return QStringLiteral("Последние обновления (%1)").arg(itemCount);
}
