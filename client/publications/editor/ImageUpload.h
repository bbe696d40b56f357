#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;

namespace veltan::session {
class ApiClientCache;
}

namespace veltan::publications {

// Sends one image file the author chose to the portal (multipart/form-data, one part "file" with
// the file's own name and type) and hands back the stored image's `url`. A failure is written to
// the diagnostic log as "Ошибка при загрузке файла:" and the error, and hands back nothing; it is
// never retried. `done` runs later, and only while `context` lives.
namespace ImageUpload {

void send(veltan::session::ApiClientCache* clients, const QString& path, const QUrl& file,
          QObject* context, std::function<void(const std::optional<QString>& url)> done);

} // namespace ImageUpload

} // namespace veltan::publications
