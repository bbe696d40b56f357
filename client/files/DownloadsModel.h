#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::files {

class FileDownload;

// The downloads of the files screen that are still running, oldest first, as its transfer panel
// shows them: the file's name, how far it is (0…1, or -1 while the size is unknown), the bytes
// as text ("1.5 MB из 3.0 MB") and the speed ("2.0 MB/с"). A download leaves the list when it
// ends, however it ends.
class DownloadsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, FractionRole, BytesTextRole, SpeedTextRole };

    explicit DownloadsModel(QObject* parent = nullptr);

    void add(FileDownload* download);
    int count() const { return int(m_downloads.size()); }
    // Stops the download of this row.
    Q_INVOKABLE void cancel(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void remove(FileDownload* download);
    QList<QPointer<FileDownload>> m_downloads;
};

} // namespace veltan::files
