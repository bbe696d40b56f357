#include "FileLibrary.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "FileFilter.h"
#include "FileSizeText.h"
#include "Notifications.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "ShellOperations.h"
#include "UploadParts.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <QUrl>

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
    m_rows.setSessionUserId(m_frame.session->id());
    connect(m_frame.session, &Session::idChanged, this,
            [this] { m_rows.setSessionUserId(m_frame.session->id()); });
    connect(m_query, &ScreenQuery::dataChanged, this, [this] { setAnswer(m_query->answer()); });
    m_query->setPath(QStringLiteral("/files"));
    setAnswer(m_query->answer());
}

FileLibrary::~FileLibrary() = default;

void FileLibrary::setAnswerVariant(const QVariant& answer) {
    const QVariant plain = answer.metaType() == QMetaType::fromType<QJSValue>()
                               ? answer.value<QJSValue>().toVariant()
                               : answer;
    setAnswer(QJsonValue::fromVariant(plain));
}

void FileLibrary::setAnswer(const QJsonValue& answer) {
    m_answer = answer;
    m_files = parseFileRecords(answer);
    refilter();
    emit listChanged();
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

QVariantList FileLibrary::extensionOptions() const {
    QVariantList options{QVariantMap{{QStringLiteral("code"), allExtensions},
                                     {QStringLiteral("label"), allExtensionsLabel}}};
    for (const QString& extension : distinctExtensions(m_files)) {
        options.append(
            QVariantMap{{QStringLiteral("code"), extension}, {QStringLiteral("label"), extension}});
    }
    return options;
}

void FileLibrary::refilter() {
    QList<FileRecord> shown;
    for (const qsizetype row : filterFiles(m_files, m_searchText, m_extension)) {
        shown.append(m_files[row]);
    }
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
    m_rows.setOpenMenu(m_rows.openMenu() == fileId ? QString() : fileId);
    emit openMenuChanged();
}

void FileLibrary::upload(const QList<QUrl>& files) {
    if (files.isEmpty()) {
        return;
    }
    const auto parts = uploadParts(files);
    if (!parts) {
        qCWarning(filesLog) << "a chosen file could not be read";
        m_frame.download.notifications->error(uploadFailedText);
        return;
    }
    Notifications* notifications = m_frame.download.notifications;
    QPointer<FileLibrary> self(this);
    m_frame.download.clients->getApi(UnauthorizedAction::Change)
        ->post(QStringLiteral("/files/upload"), ApiBody::multipart(*parts), notifications,
               [self, notifications](const ApiResult& result) {
                   if (!result.ok()) {
                       notifications->error(uploadFailedText);
                       return;
                   }
                   notifications->success(uploadedText);
                   if (self) {
                       self->m_query->refetch();
                   }
               });
}

void FileLibrary::download(const QString& fileId) {
    FileDownload* download = FileDownload::start(m_frame.download, fileId, this);
    connect(download, &FileDownload::finished, this, &FileLibrary::downloadFinished);
}

void FileLibrary::askDelete(const QString& fileId) {
    m_pendingDelete = fileId;
    m_confirmingDelete = true;
    emit deleteChanged();
}

void FileLibrary::confirmDelete() {
    if (m_pendingDelete.isEmpty() || m_deleting) {
        return;
    }
    m_deleting = true;
    emit deleteChanged();
    const QString path =
        QStringLiteral("/files/") + QString::fromLatin1(QUrl::toPercentEncoding(m_pendingDelete));
    Notifications* notifications = m_frame.download.notifications;
    QPointer<FileLibrary> self(this);
    m_frame.download.clients->getApi(UnauthorizedAction::Change)
        ->remove(path, notifications, [self, notifications](const ApiResult& result) {
            if (self) {
                self->endDelete();
            }
            if (!result.ok()) {
                notifications->error(deleteFailedText);
                return;
            }
            notifications->success(deletedText);
            if (self) {
                self->m_query->refetch();
            }
        });
}

void FileLibrary::cancelDelete() {
    endDelete();
}

void FileLibrary::endDelete() {
    m_pendingDelete.clear();
    m_confirmingDelete = false;
    m_deleting = false;
    emit deleteChanged();
}
