/*
 * Compresses text in one pass with zlib. gzipIfAccepted rewrites a response in place, while
 * gzipIfWorthIt returns a compressed copy; both leave anything under 1024 bytes alone, and only
 * the first looks at the request and the content type.
 */
#include "http/gzip_encoding.h"

#include "text/text_fold.h"

#include <stdexcept>
#include <zlib.h>

namespace veltan::portal {

namespace {

constexpr std::size_t kSmallestCompressed = 1024;

bool isCompressible(const std::string& contentType) {
    return contentType.starts_with("application/json") || contentType.starts_with("text/");
}

std::string gzipped(const std::string& text) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper rather than a bare zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("cannot start gzip");
    }
    // deflateBound gives the largest size the output can reach, so a single deflate call with
    // Z_FINISH has room to end; resize then cuts the string to the bytes written.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip did not finish");
    }
    return out;
}

} // namespace

bool acceptsGzip(const Request& request) {
    return asciiLowercase(request.header("Accept-Encoding")).find("gzip") != std::string::npos;
}

std::optional<std::string> gzipIfWorthIt(const std::string& text) {
    // 1023 bytes give nullopt, 1024 are compressed.
    if (text.size() < kSmallestCompressed) {
        return std::nullopt;
    }
    return gzipped(text);
}

void gzipIfAccepted(const Request& request, Response& response) {
    if (response.file || response.source || response.shared ||
        response.body.size() < kSmallestCompressed || !acceptsGzip(request)) {
        return;
    }
    const auto type = response.headers.find("Content-Type");
    if (type == response.headers.end() || !isCompressible(type->second)) {
        return;
    }
    response.body = gzipped(response.body);
    response.setHeader("Content-Encoding", "gzip");
    // Tells caches that the answer depends on Accept-Encoding, so a gzip body is not replayed to a
    // client that did not ask for it.
    response.setHeader("Vary", "Accept-Encoding");
}

} // namespace veltan::portal
