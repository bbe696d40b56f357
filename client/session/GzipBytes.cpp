#include "GzipBytes.h"

#include <algorithm>
#include <zlib.h>

namespace veltan::session {

namespace {

constexpr int gzipWindow = 16 + MAX_WBITS; // zlib's way of asking for the gzip wrapper
constexpr qsizetype bombFloor = qsizetype(10) << 20;
constexpr qsizetype bombRatio = 40;

} // namespace

std::optional<QByteArray> gunzip(QByteArrayView gzipped, qsizetype limit) {
    z_stream stream{};
    if (inflateInit2(&stream, gzipWindow) != Z_OK) {
        return std::nullopt;
    }
    // Room for what the trailer names, as far as a usual ratio makes it likely: a trailer that
    // lies gets no more than that, and the rest grows as it is really unpacked.
    QByteArray out;
    const qsizetype likely = std::min(limit, 32 * gzipped.size() + 64 * 1024);
    out.resize(std::clamp(gzipNamedSize(gzipped), std::min<qsizetype>(64 * 1024, likely), likely));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipped.data()));
    stream.avail_in = uInt(gzipped.size());
    qsizetype written = 0;
    int status = Z_OK;
    while (true) {
        if (written == out.size()) {
            if (out.size() >= limit) {
                status = Z_MEM_ERROR;
                break;
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = uInt(std::min<qsizetype>(out.size() - written, 1 << 30));
        const uInt before = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        written += before - stream.avail_out;
        if (written > bombFloor && written > bombRatio * gzipped.size()) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            // Another member follows: a gzip stream may be several, one after the other.
            if (inflateReset(&stream) != Z_OK) {
                break;
            }
            status = Z_OK;
        } else if (status != Z_OK) {
            break; // a fault in the stream, or its end missing
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    out.truncate(written);
    out.squeeze();
    return out;
}

qsizetype gzipNamedSize(QByteArrayView gzipped) {
    if (gzipped.size() < 18) { // the smallest gzip member: header, empty data, trailer
        return 0;
    }
    const auto* tail = reinterpret_cast<const unsigned char*>(gzipped.data() + gzipped.size() - 4);
    return qsizetype(tail[0]) | qsizetype(tail[1]) << 8 | qsizetype(tail[2]) << 16 |
           qsizetype(tail[3]) << 24;
}

QByteArray gzip(QByteArrayView bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    out.resize(qsizetype(deflateBound(&stream, uLong(bytes.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace veltan::session
