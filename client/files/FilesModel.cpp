/*
 * Serves the filtered file records to the table view and tells it exactly which cells to read
 * again. The session user and the open menu are kept beside the rows, not in them, so a change of
 * either touches no record and only sends dataChanged for the role that depends on it.
 */
#include "FilesModel.h"

#include "DisplayCut.h"
#include "FileSizeText.h"

using namespace veltan::ui;

namespace veltan::files {

FilesModel::FilesModel(QObject* parent) : KeyedListModel(parent) {}

void FilesModel::fill(QList<FileRecord> rows) {
    replaceRows(m_rows, std::move(rows), [](const FileRecord& file) { return file.id; });
    // Which row is last may change without its record changing: rows that stay keep their
    // delegates, so they are told.
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0), index(int(m_rows.size() - 1)), {LastRole});
    }
}

void FilesModel::setSessionUserId(const QString& id) {
    if (m_sessionUserId != id) {
        m_sessionUserId = id;
        if (!m_rows.isEmpty()) {
            emit dataChanged(index(0), index(int(m_rows.size() - 1)), {UploaderRole});
        }
    }
}

void FilesModel::setOpenMenu(const QString& fileId) {
    if (m_openMenu == fileId) {
        return;
    }
    // The new id is in place before either signal goes out, because a view may call data() at once
    // and must find the old row closed and the new one open.
    const QString closed = std::exchange(m_openMenu, fileId);
    rowsOfFileChanged(closed, MenuOpenRole);
    rowsOfFileChanged(m_openMenu, MenuOpenRole);
}

void FilesModel::rowsOfFileChanged(const QString& fileId, int role) {
    if (fileId.isEmpty()) {
        return;
    }
    // Goes through all rows without stopping at the first match, so rows that share an id are all
    // told.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == fileId) {
            emit dataChanged(index(int(row)), index(int(row)), {role});
        }
    }
}

int FilesModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FilesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const FileRecord& file = m_rows[index.row()];
    switch (role) {
    case FileIdRole:
        return file.id;
    case TitleRole:
        return cutForDisplay(file.title, oneLineChars);
    case ExtensionRole:
        return cutForDisplay(file.extension, oneLineChars);
    case SizeTextRole:
        return fileSizeText(file.size);
    case UploaderRole:
        return cutForDisplay(uploaderText(file, m_sessionUserId), oneLineChars);
    case DateRole:
        return m_dates.numericDate(cutForDisplay(file.createdAt, oneLineChars));
    case MenuOpenRole:
        // With no menu open m_openMenu is empty, and a record with an empty id would otherwise
        // count as open.
        return !m_openMenu.isEmpty() && file.id == m_openMenu;
    case LastRole:
        return index.row() == m_rows.size() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> FilesModel::roleNames() const {
    return {{FileIdRole, "fileId"},     {TitleRole, "title"},       {ExtensionRole, "extension"},
            {SizeTextRole, "sizeText"}, {UploaderRole, "uploader"}, {DateRole, "date"},
            {MenuOpenRole, "menuOpen"}, {LastRole, "last"}};
}

} // namespace veltan::files
