#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace veltan::session {

// Answers the portal sends gzipped (Content-Encoding: gzip) and that the client keeps that way.

// The bytes a gzip stream (one member or several) unpacks to; nothing when it is no gzip stream,
// is cut short, or would unpack beyond `limit` bytes, or beyond 10 MiB at more than 40 times its
// packed size (Qt's own rule for bombs: JSON lists pack about 20 to 1).
std::optional<QByteArray> gunzip(QByteArrayView gzipped, qsizetype limit);

// The unpacked size a gzip stream names in its last trailer (modulo 4 GiB, and only as far as the
// sender tells the truth): a first guess of the room unpacking needs. 0 when there is none.
qsizetype gzipNamedSize(QByteArrayView gzipped);

// A gzip stream of `bytes`, for tests.
QByteArray gzip(QByteArrayView bytes);

} // namespace veltan::session
