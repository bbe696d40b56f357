/*
 * Presents running downloads as list rows and follows their signals to keep the rows current. The
 * model does not own the downloads: it holds guarded pointers, and a row's values are read from
 * the object each time the view asks. A download's end removes its row.
 */
#include "DownloadsModel.h"

#include "FileDownload.h"
#include "FileSizeText.h"

namespace veltan::files {

DownloadsModel::DownloadsModel(QObject* parent) : QAbstractListModel(parent) {}

void DownloadsModel::add(FileDownload* download) {
    const int row = int(m_downloads.size());
    beginInsertRows({}, row, row);
    m_downloads.append(download);
    endInsertRows();
    emit countChanged();
    // The row is looked up at each signal, because rows move up when an earlier download ends. The
    // title is left out of the changed roles since it stays the same.
    connect(download, &FileDownload::progressed, this, [this, download] {
        const int at = int(m_downloads.indexOf(download));
        if (at >= 0) {
            emit dataChanged(index(at), index(at), {FractionRole, BytesTextRole, SpeedTextRole});
        }
    });
    connect(download, &FileDownload::finished, this, [this, download] { remove(download); });
    connect(download, &QObject::destroyed, this, [this, download] { remove(download); });
}

// A download that is not in the list changes nothing, so a repeated call is harmless.
void DownloadsModel::remove(FileDownload* download) {
    const int at = int(m_downloads.indexOf(download));
    if (at < 0) {
        return;
    }
    beginRemoveRows({}, at, at);
    m_downloads.removeAt(at);
    endRemoveRows();
    emit countChanged();
}

// The row stays for now; it goes when the download reports that it has finished.
void DownloadsModel::cancel(int row) {
    if (row >= 0 && row < m_downloads.size() && m_downloads[row]) {
        m_downloads[row]->cancel();
    }
}

int DownloadsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_downloads.size());
}

QVariant DownloadsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    // The guarded pointer turns null once the object is deleted, and such a row gives empty
    // values.
    const FileDownload* download = m_downloads[index.row()];
    if (!download) {
        return {};
    }
    const qint64 total = download->total();
    switch (role) {
    case TitleRole:
        return download->title();
    case FractionRole:
        // 50 of 200 bytes gives 0.25. A total of -1 or 0 gives -1, which also avoids dividing by
        // zero.
        return total > 0 ? double(download->received()) / double(total) : -1.0;
    case BytesTextRole:
        return total > 0 ? fileSizeText(download->received()) + QStringLiteral(" из ") +
                               fileSizeText(total)
                         : fileSizeText(download->received());
    case SpeedTextRole:
        return fileSizeText(download->speed()) + QStringLiteral("/с");
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadsModel::roleNames() const {
    return {{TitleRole, "title"},
            {FractionRole, "fraction"},
            {BytesTextRole, "bytesText"},
            {SpeedTextRole, "speedText"}};
}

} // namespace veltan::files
