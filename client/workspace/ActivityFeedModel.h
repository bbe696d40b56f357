#pragma once

#include "ActivityFeed.h"
#include "KeyedListModel.h"

namespace veltan::ui {
class DateFormats;
}

namespace veltan::workspace {

// The home feed as its view reads it. The rows keep the portal's full texts; the roles give what
// a row can show of them, and the date in the numeric format, worked out only for the rows a view
// asks for.
class ActivityFeedModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        TitleRole,
        SentenceRole,
        DateRole,
        IconRole,
        SquareColorRole,
        IconColorRole,
    };

    ActivityFeedModel(const veltan::ui::DateFormats& dates, QObject* parent = nullptr);

    void fill(QList<ActivityItem> items);
    // A refill worked out on another thread from items() (see KeyedListModel::changeOf).
    using Change = RowsChange<ActivityItem>;
    void apply(Change change);
    const QList<ActivityItem>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const veltan::ui::DateFormats& m_dates;
    QList<ActivityItem> m_items;
};

} // namespace veltan::workspace
