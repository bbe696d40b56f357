#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Answers the portal sends gzipped (Content-Encoding: gzip) and that the client keeps that way.

// The bytes a gzip stream (one member or several) unpacks to; nothing when it is no gzip stream,
// is cut short, or would unpack beyond `limit` bytes (a small body that unpacks to gigabytes).
std::optional<QByteArray> gunzip(QByteArrayView gzipped, qsizetype limit);

// The unpacked size a gzip stream names in its trailer (modulo 4 GiB, and only as far as the
// sender tells the truth): enough to judge the work of unpacking it. 0 when there is none.
qsizetype gzipNamedSize(QByteArrayView gzipped);

// A gzip stream of `bytes`, for tests.
QByteArray gzip(QByteArrayView bytes);
