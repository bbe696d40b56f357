#pragma once

#include "ChoiceModel.h"
#include "DownloadsModel.h"
#include "FileDownload.h"
#include "FileRecord.h"
#include "FilesModel.h"
#include "PendingDeletion.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace veltan::session {
class QueryCache;
class ScreenQuery;
class Session;
class TransferControl;
} // namespace veltan::session

namespace veltan::files {

// The files screen's data and actions: the list (GET /files, fetched whenever the screen opens
// and after each upload or deletion), the two totals over the whole list, the search text and
// extension filters and the rows they let through, the one open row menu, uploads, downloads and
// the deletion that waits for confirmation. An upload shows how far it is and can be cancelled
// (the portal keeps nothing of it then); files over the portal's upload limit (told by GET
// /update) are refused before anything is sent. Downloads run side by side in `downloads`.
//
//   FileLibrary { id: library }
//   … library.rows, library.fileCount, library.totalSize, library.upload(dialog.selectedFiles) …
class FileLibrary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilesModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString fileCount READ fileCount NOTIFY listChanged)
    Q_PROPERTY(QString totalSize READ totalSize NOTIFY listChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // "all" or an upper-cased extension.
    Q_PROPERTY(QString extension READ extension WRITE setExtension NOTIFY extensionChanged)
    Q_PROPERTY(QString extensionLabel READ extensionLabel NOTIFY extensionChanged)
    // "Все расширения" first, then the list's extensions in order of appearance.
    Q_PROPERTY(veltan::ui::ChoiceModel* extensionOptions READ extensionOptions CONSTANT)
    Q_PROPERTY(QString openMenu READ openMenu NOTIFY openMenuChanged)
    Q_PROPERTY(bool deleteAsked READ deleteAsked NOTIFY deletionChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletionChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadChanged)
    // 0…1 of the running upload's bytes sent.
    Q_PROPERTY(double uploadFraction READ uploadFraction NOTIFY uploadChanged)
    // "Загрузка файлов: 12.5 MB из 200.0 MB".
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY uploadChanged)
    // The portal's limit on a request body, 0 while not known.
    Q_PROPERTY(qint64 uploadLimit READ uploadLimit NOTIFY uploadLimitChanged)
    Q_PROPERTY(DownloadsModel* downloads READ downloads CONSTANT)

public:
    static inline const QString uploadedText = QStringLiteral("Файлы успешно загружены");
    static inline const QString uploadFailedText = QStringLiteral("Ошибка при загрузке файлов");
    static inline const QString deletedText = QStringLiteral("Файл удален");
    static inline const QString deleteFailedText = QStringLiteral("Ошибка при удалении");
    static inline const QString uploadCancelledText = QStringLiteral("Загрузка файлов отменена");

    struct Frame {
        veltan::session::QueryCache* queries;
        veltan::session::Session* session;
        FileDownload::Frame download;
    };

    // In QML the frame's objects are used.
    explicit FileLibrary(QObject* parent = nullptr);
    FileLibrary(const Frame& frame, QObject* parent = nullptr);
    ~FileLibrary() override;

    FilesModel* rows() { return &m_rows; }
    const QList<FileRecord>& files() const { return m_files; }
    // A list given directly (pictures, tests), as if the query brought it; the next answer of
    // the portal replaces it.
    Q_INVOKABLE void showAnswer(const QVariant& answer);
    // True once a list has arrived (or was kept from an earlier showing).
    bool hasList() const;
    QString fileCount() const;
    QString totalSize() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString extension() const { return m_extension; }
    void setExtension(const QString& extension);
    QString extensionLabel() const;
    veltan::ui::ChoiceModel* extensionOptions() { return &m_extensionOptions; }
    QString openMenu() const { return m_rows.openMenu(); }
    bool deleteAsked() const { return m_deletion.asked(); }
    bool deleting() const { return m_deletion.deleting(); }
    bool uploading() const { return m_upload != nullptr; }
    double uploadFraction() const;
    QString uploadText() const;
    qint64 uploadLimit() const { return m_uploadLimit; }
    DownloadsModel* downloads() { return &m_downloads; }

    // Opens this row's menu (closing any other) or closes it when it is the open one.
    Q_INVOKABLE void toggleMenu(const QString& fileId);
    // Uploads every chosen file in one request; nothing when none is chosen or while an upload
    // runs.
    Q_INVOKABLE void upload(const QList<QUrl>& files);
    // Files dropped on the screen: the local ones are uploaded as if chosen.
    Q_INVOKABLE void uploadDropped(const QList<QUrl>& files);
    // Stops the running upload; the portal keeps nothing of it.
    Q_INVOKABLE void cancelUpload();
    Q_INVOKABLE void download(const QString& fileId);
    // A row dragged out of the window: the file is fetched into a folder of the program's own
    // (shown among the downloads while it comes, and kept for the next drag of the same file),
    // then told by dragOutReady. The folder goes when the program ends.
    Q_INVOKABLE void prepareDragOut(const QString& fileId);
    // Remembers the file and asks for confirmation.
    Q_INVOKABLE void askDelete(const QString& fileId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

signals:
    void listChanged();
    void searchTextChanged();
    void extensionChanged();
    void openMenuChanged();
    void deletionChanged();
    void uploadChanged();
    void uploadLimitChanged();
    // A download of this screen ended (empty path: it failed).
    void downloadFinished(const QString& path);
    // The local copy of a file to be dragged out is there.
    void dragOutReady(const QString& fileId, const QUrl& copy);

private:
    void takeList(const QJsonValue& answer);
    void refilter();
    void fillExtensionOptions();
    bool listed(const QString& fileId) const;
    // What the transfer panel calls the file; empty when it is not listed.
    QString titleOf(const QString& fileId) const;
    void fetchUploadLimit();
    void onUploadProgress(qint64 sent, qint64 total);
    void endUpload();

    Frame m_frame;
    veltan::session::ScreenQuery* m_query;
    QList<FileRecord> m_files;
    FilesModel m_rows{this};
    QString m_searchText;
    QString m_extension = QStringLiteral("all");
    veltan::ui::ChoiceModel m_extensionOptions{this};
    veltan::ui::PendingDeletion m_deletion{[this] { emit deletionChanged(); }};
    std::shared_ptr<veltan::session::TransferControl> m_upload;
    qint64 m_uploadSent = 0;
    qint64 m_uploadTotal = 0;
    qint64 m_uploadLimit = 0;
    DownloadsModel m_downloads{this};
    // Local copies for dragging out, by file id; an empty path while one is on its way.
    QHash<QString, QString> m_dragCopies;
};

} // namespace veltan::files
