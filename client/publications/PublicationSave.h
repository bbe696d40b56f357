#pragma once

#include "ApiTypes.h"
#include "PublicationRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace veltan::publications {

// What the editor form sends: the values the author gave, and for a news item the preview file
// chosen in this form (empty path: none).
struct PublicationDraft {
    PublicationKind kind = PublicationKind::News;
    // Empty for a new publication.
    QString id;
    QString title;
    QString content;
    QString category;
    bool pinned = false;
    QStringList tags;
    QString previewFile;
};

struct SaveRequest {
    bool create = true;
    QString path;
    veltan::session::ApiBody body;
};

// The request of the draft's kind and mode: news as multipart form data with `tags[]` and
// `file`, articles as JSON. A category is sent only when it is one of the kind's codes; "all"
// only when editing a news item. False when the preview file cannot be read.
bool buildSaveRequest(const PublicationDraft& draft, SaveRequest& request);

// What the form hands back after a save, read from the answer as a list entry is, except the
// author (the answer's profile name, else `previousAuthor`, else "Администратор") and the date
// (the answer's createdAt, else `now` as ISO 8601). Nothing when the answer has no usable id.
std::optional<PublicationEntry> savedPublication(const QJsonValue& answer, PublicationKind kind,
                                                 const QString& previousAuthor,
                                                 const QDateTime& now);

// Only the letters a–z, A–Z, а–я, А–Я and the digits of a typed tag stay.
QString tagInputFilter(const QString& typed);
// Content counts as empty when nothing is left of it without its tags and surrounding spaces.
bool contentIsEmpty(const QString& html);

} // namespace veltan::publications
