/*
 * Presents the feed items as a flat list model. Rows are replaced through the keyed base class,
 * either from a whole new list or from a change computed beforehand, with activityKey telling it
 * which rows are the same. Texts are shortened and dates formatted when a role is read, so the
 * stored items stay as they were built.
 */
#include "ActivityFeedModel.h"

#include "DateFormats.h"
#include "DisplayCut.h"

using namespace veltan::ui;

namespace veltan::workspace {

// The formats are held by reference and must outlive the model; HomeSummary declares them before
// its feed for that reason.
ActivityFeedModel::ActivityFeedModel(const DateFormats& dates, QObject* parent)
    : KeyedListModel(parent), m_dates(dates) {}

void ActivityFeedModel::fill(QList<ActivityItem> items) {
    replaceRows(m_items, std::move(items), activityKey);
}

// The change has to be computed from the rows held at this moment, since it describes a difference
// from them. HomeSummary drops changes that were overtaken by a newer answer.
void ActivityFeedModel::apply(Change change) {
    applyRows(m_items, std::move(change), activityKey);
}

int ActivityFeedModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ActivityFeedModel::data(const QModelIndex& index, int role) const {
    // Rejects foreign and out-of-range indexes, which keeps the row access below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ActivityItem& item = m_items[index.row()];
    switch (role) {
    case KeyRole:
        return activityKey(item);
    case KindRole:
        return item.kind;
    case TitleRole:
        return item.title;
    case SentenceRole:
        return cutForDisplay(item.sentence, wrappedChars);
    case DateRole:
        // The portal's text can be of any length, so it is cut before it is handed to the
        // formatter.
        return m_dates.numericDate(cutForDisplay(item.createdAt, oneLineChars));
    case IconRole:
        return item.icon;
    case SquareColorRole:
        return item.squareColor;
    case IconColorRole:
        return item.iconColor;
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityFeedModel::roleNames() const {
    return {{KeyRole, "key"},
            {KindRole, "kind"},
            {TitleRole, "title"},
            {SentenceRole, "sentence"},
            {DateRole, "date"},
            {IconRole, "icon"},
            {SquareColorRole, "squareColor"},
            {IconColorRole, "iconColor"}};
}

} // namespace veltan::workspace
