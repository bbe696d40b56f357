/*
 * Keeps the files screen's state in step with the portal and runs its uploads, downloads and
 * deletions. Each answer of the list query goes through takeList, which replaces m_files and
 * rebuilds the extension choices and the filtered rows from it; m_files stays the full list, so
 * totals and lookups ignore the filters. A non-null m_upload is what marks an upload as running.
 * Replies may come after the screen is destroyed, so the request handlers hold a QPointer and
 * touch the screen only while it lives. A successful upload or deletion does not edit m_files but
 * refetches, and the answer returns through takeList.
 */
#include "FileLibrary.h"
#include "JsonOf.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "FileFilter.h"
#include "FileSizeText.h"
#include "Notifications.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "ShellOperations.h"
#include "TransferControl.h"
#include "UploadParts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::files {

using namespace veltan::shell;

Q_LOGGING_CATEGORY(filesLog, "veltan.files")

namespace {

const QString allExtensionsLabel = QStringLiteral("Все расширения");

} // namespace

FileLibrary::FileLibrary(QObject* parent)
    : FileLibrary(Frame{QmlInstance<QueryCache>::get(),
                        QmlInstance<Session>::get(),
                        {QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(),
                         QmlInstance<ShellOperations>::get()}},
                  parent) {}

FileLibrary::FileLibrary(const Frame& frame, QObject* parent)
    : QObject(parent), m_frame(frame), m_query(new ScreenQuery(frame.queries, this)) {
    // idChanged tells only later changes, so the id known now is handed over first; the uploader
    // column needs it to show "Вы".
    m_rows.setSessionUserId(m_frame.session->id());
    connect(m_frame.session, &Session::idChanged, this,
            [this] { m_rows.setSessionUserId(m_frame.session->id()); });
    connect(m_query, &ScreenQuery::dataChanged, this, [this] { takeList(m_query->answer()); });
    m_query->setPath(QStringLiteral("/files"));
    takeList(m_query->answer());
    fetchUploadLimit();
}

void FileLibrary::fetchUploadLimit() {
    QPointer<FileLibrary> self(this);
    m_frame.download.clients->getApi(UnauthorizedAction::None)
        ->get(QStringLiteral("/update"), this, [self](const ApiResult& result) {
            // A portal that does not tell its limit is found out by its 413 instead.
            const qint64 limit =
                result.ok()
                    ? qint64(
                          result.json.toObject().value(QStringLiteral("maxUploadBytes")).toDouble())
                    : 0;
            // A failed request or an answer without the number gives 0, which leaves the limit
            // held so far untouched.
            if (self && limit > 0 && self->m_uploadLimit != limit) {
                self->m_uploadLimit = limit;
                emit self->uploadLimitChanged();
            }
        });
}

bool FileLibrary::listed(const QString& fileId) const {
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [&fileId](const FileRecord& file) { return file.id == fileId; });
}

// Searches from the end, so if an id is listed twice the later record gives the title.
QString FileLibrary::titleOf(const QString& fileId) const {
    const auto file = std::find_if(m_files.crbegin(), m_files.crend(),
                                   [&fileId](const FileRecord& file) { return file.id == fileId; });
    return file == m_files.crend() ? QString() : file->title;
}

FileLibrary::~FileLibrary() {
    // An upload goes on after the screen has gone (its notification says how it ended); it only
    // stops telling this screen its progress.
    if (m_upload) {
        // The callback holds a bare pointer to this screen while the request shares the control
        // and may outlive the screen; left in place, it would be called on a destroyed object.
        m_upload->progress = {};
    }
}

void FileLibrary::showAnswer(const QVariant& answer) {
    // The answer bypasses the query, so hasList does not turn true through it.
    takeList(jsonOf(answer));
}

void FileLibrary::takeList(const QJsonValue& answer) {
    // The order matters: everything below reads m_files, the extension must be settled before
    // refilter uses it, and the signals come last so that readers find the finished state. With
    // "PDF" chosen and an answer holding only "DOCX", the choice falls back to "all" and the DOCX
    // rows are shown.
    m_files = parseFileRecords(answer);
    // A chosen extension that no file has any more is no filter the user can see: all are shown.
    if (m_extension != allExtensions && !distinctExtensions(m_files).contains(m_extension)) {
        m_extension = allExtensions;
    }
    fillExtensionOptions();
    refilter();
    emit listChanged();
    // Sent even when the extension is the same, because extensionLabel also depends on the list.
    emit extensionChanged();
}

bool FileLibrary::hasList() const {
    return m_query->hasData();
}

QString FileLibrary::fileCount() const {
    return QString::number(m_files.size());
}

QString FileLibrary::totalSize() const {
    qint64 total = 0;
    for (const FileRecord& file : m_files) {
        // Each parsed size is at most 2^50, so even 8191 files of that size fit into qint64.
        total += file.size;
    }
    return fileSizeText(total);
}

void FileLibrary::setSearchText(const QString& text) {
    if (m_searchText != text) {
        m_searchText = text;
        refilter();
        emit searchTextChanged();
    }
}

void FileLibrary::setExtension(const QString& extension) {
    if (m_extension != extension) {
        m_extension = extension;
        refilter();
        emit extensionChanged();
    }
}

QString FileLibrary::extensionLabel() const {
    if (m_extension != allExtensions && distinctExtensions(m_files).contains(m_extension)) {
        return m_extension;
    }
    return allExtensionsLabel;
}

void FileLibrary::fillExtensionOptions() {
    QList<Choice> options{{allExtensions, allExtensionsLabel}};
    for (const QString& extension : distinctExtensions(m_files)) {
        options.append({extension, extension});
    }
    m_extensionOptions.fill(std::move(options));
}

void FileLibrary::refilter() {
    QList<FileRecord> shown;
    for (const qsizetype row : filterFiles(m_files, m_searchText, m_extension)) {
        shown.append(m_files[row]);
    }
    // Worked out while shown still holds its rows: the fill below moves them away. A menu whose
    // row the filters now hide is closed, or it would be open again when the row returns.
    const bool menuStillShown =
        std::any_of(shown.cbegin(), shown.cend(),
                    [this](const FileRecord& file) { return file.id == m_rows.openMenu(); });
    m_rows.fill(std::move(shown));
    if (!menuStillShown && !m_rows.openMenu().isEmpty()) {
        m_rows.setOpenMenu(QString());
        emit openMenuChanged();
    }
}

void FileLibrary::toggleMenu(const QString& fileId) {
    // A menu left over from a row that is gone only closes.
    m_rows.setOpenMenu(m_rows.openMenu() == fileId || !listed(fileId) ? QString() : fileId);
    emit openMenuChanged();
}

double FileLibrary::uploadFraction() const {
    return m_uploadTotal > 0 ? double(m_uploadSent) / double(m_uploadTotal) : 0.0;
}

QString FileLibrary::uploadText() const {
    if (!m_upload) {
        return {};
    }
    return QStringLiteral("Загрузка файлов: %1 из %2")
        .arg(fileSizeText(m_uploadSent), fileSizeText(m_uploadTotal));
}

void FileLibrary::uploadDropped(const QList<QUrl>& files) {
    QList<QUrl> local;
    for (const QUrl& url : files) {
        if (url.isLocalFile()) {
            local.append(url);
        }
    }
    upload(local);
}

void FileLibrary::upload(const QList<QUrl>& files) {
    if (files.isEmpty() || m_upload) {
        return;
    }
    Notifications* notifications = m_frame.download.notifications;
    const auto parts = uploadParts(files);
    if (!parts) {
        qCWarning(filesLog) << "a chosen file could not be read";
        notifications->error(uploadFailedText);
        return;
    }
    if (const std::optional<QString> refusal = uploadRefusal(*parts, m_uploadLimit)) {
        notifications->error(*refusal);
        return;
    }
    // Set only after the parts were read and the limit passed, so a refused choice leaves no
    // upload running and the next one is not blocked.
    m_upload = std::make_shared<TransferControl>();
    m_uploadSent = 0;
    m_uploadTotal = 0;
    for (const MultipartPart& part : *parts) {
        m_uploadTotal += QFileInfo(part.sourcePath).size();
    }
    m_upload->progress = [this](qint64 sent, qint64 total) { onUploadProgress(sent, total); };
    emit uploadChanged();
    ApiRequest request("POST", QStringLiteral("/files/upload"), ApiBody::multipart(*parts));
    request.transfer = m_upload;
    const std::shared_ptr<TransferControl> transfer = m_upload;
    QPointer<FileLibrary> self(this);
    m_frame.download.clients->getApi(UnauthorizedAction::Change)
        ->send(std::move(request), notifications,
               [self, notifications, transfer](const ApiResult& result) {
                   // Ends the upload state before the outcome is looked at, so success, failure
                   // and cancelling all free the screen for the next upload.
                   if (self && self->m_upload == transfer) {
                       self->endUpload();
                   }
                   // Checked before the result, so a cancelled upload is told as cancelled and not
                   // as an error.
                   if (transfer->cancelled()) {
                       notifications->success(uploadCancelledText);
                       return;
                   }
                   if (!result.ok()) {
                       // The portal's own words for a body it will not take; the fixed text
                       // for everything else.
                       notifications->error(result.status == 413 ? result.message(uploadFailedText)
                                                                 : uploadFailedText);
                       return;
                   }
                   notifications->success(uploadedText);
                   if (self) {
                       self->m_query->refetch();
                   }
               });
}

void FileLibrary::onUploadProgress(qint64 sent, qint64 total) {
    // Told when a tenth of a percent more is sent: a gigabyte moves the bar a thousand times,
    // not once per network packet.
    const qint64 before = m_uploadTotal > 0 ? m_uploadSent * 1000 / m_uploadTotal : -1;
    // The old step was taken above, before this overwrites the count. With a total of 200000000,
    // going from 100000 to 199999 sent stays at step 0 and is silent; 200000 reaches step 1 and is
    // told. Without a total the old step is -1, which no new step equals, so that report is always
    // told.
    m_uploadSent = sent;
    if (total > 0) {
        m_uploadTotal = total;
    }
    const qint64 now = m_uploadTotal > 0 ? m_uploadSent * 1000 / m_uploadTotal : 0;
    if (now != before) {
        emit uploadChanged();
    }
}

// The local copy keeps the control alive through cancel(), even if that leads to endUpload
// dropping m_upload. The upload counts as running until its reply comes.
void FileLibrary::cancelUpload() {
    if (const std::shared_ptr<TransferControl> transfer = m_upload) {
        transfer->cancel();
    }
}

void FileLibrary::endUpload() {
    m_upload.reset();
    m_uploadSent = 0;
    m_uploadTotal = 0;
    emit uploadChanged();
}

void FileLibrary::download(const QString& fileId) {
    FileDownload* download = FileDownload::start(m_frame.download, fileId, this, titleOf(fileId));
    connect(download, &FileDownload::finished, this, &FileLibrary::downloadFinished);
    m_downloads.add(download);
}

// m_dragCopies knows three states of a file: no entry (not fetched), an empty path (being fetched)
// and a path (fetched). A path whose file has vanished from the disk falls through and is fetched
// again.
void FileLibrary::prepareDragOut(const QString& fileId) {
    if (const auto known = m_dragCopies.constFind(fileId); known != m_dragCopies.cend()) {
        if (known->isEmpty()) {
            return; // on its way
        }
        if (QFileInfo::exists(*known)) {
            emit dragOutReady(fileId, QUrl::fromLocalFile(*known));
            return;
        }
    }
    // One folder per run, one sub-folder per file: two files of the same name never meet.
    static QTemporaryDir copies(QDir::temp().filePath(QStringLiteral("crm-veltan-XXXXXX")));
    // Marked before the fetch starts, so a second drag meanwhile starts no second one; the
    // dragOutReady of the first serves both.
    m_dragCopies.insert(fileId, QString());
    FileDownload* copy = FileDownload::start(m_frame.download, fileId, this, titleOf(fileId),
                                             copies.filePath(QString::number(qHash(fileId), 16)));
    connect(copy, &FileDownload::finished, this, [this, fileId](const QString& path) {
        if (path.isEmpty()) {
            // Without this the empty mark would stay, and every later drag of the file would end
            // at the check above, waiting for nothing.
            m_dragCopies.remove(fileId);
            return;
        }
        m_dragCopies.insert(fileId, path);
        emit dragOutReady(fileId, QUrl::fromLocalFile(path));
    });
    m_downloads.add(copy);
}

void FileLibrary::askDelete(const QString& fileId) {
    if (!listed(fileId)) {
        if (m_rows.openMenu() == fileId) {
            m_rows.setOpenMenu(QString());
            emit openMenuChanged();
        }
        return;
    }
    m_deletion.ask(fileId);
}

void FileLibrary::confirmDelete() {
    const auto started = m_deletion.start();
    if (!started) {
        return;
    }
    const QString deleted = *started;
    // Encoded so that an id stays one path segment: "a/b" becomes "a%2Fb".
    const QString path =
        QStringLiteral("/files/") + QString::fromLatin1(QUrl::toPercentEncoding(deleted));
    Notifications* notifications = m_frame.download.notifications;
    QPointer<FileLibrary> self(this);
    m_frame.download.clients->getApi(UnauthorizedAction::Change)
        ->remove(path, notifications, [self, notifications, deleted](const ApiResult& result) {
            if (self) {
                self->m_deletion.finish();
            }
            if (!result.ok()) {
                notifications->error(deleteFailedText);
                return;
            }
            notifications->success(deletedText);
            if (self) {
                // The row's menu goes with the file, before the list comes again.
                if (self->m_rows.openMenu() == deleted) {
                    self->m_rows.setOpenMenu(QString());
                    emit self->openMenuChanged();
                }
                self->m_query->refetch();
            }
        });
}

void FileLibrary::cancelDelete() {
    m_deletion.cancel();
}

} // namespace veltan::files
