#pragma once

#include "storage/body_source.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The request and the answer as the routes see them, whatever HTTP engine carries them.
namespace veltan::portal {

// Header names compare without regard to letter case.
struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
};
using HeaderMap = std::multimap<std::string, std::string, CaseInsensitiveLess>;

// One part of a multipart/form-data body. `content` points into the request's body, which
// outlives every use of it.
struct MultipartPart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string_view content;
};
using MultipartParts = std::multimap<std::string, MultipartPart>;

struct Request {
    std::string method;
    std::string path; // percent-decoded, without the query
    std::string remoteAddress;
    HeaderMap headers;
    std::multimap<std::string, std::string> params; // decoded query parameters
    // The body as received; a multipart body lives in a file mapped into memory, so uploads
    // never sit whole in the heap.
    std::string_view body;
    MultipartParts files;
    std::vector<std::string> matches; // [0] the whole path, then the route's captures

    std::string header(std::string_view name) const;
    bool hasParam(const std::string& name) const;
    std::string param(const std::string& name) const;
    bool isMultipart() const;
};

struct Response {
    int status = 200;
    HeaderMap headers;
    std::string body;
    // When set, the answer's body is this file, streamed from disk.
    std::optional<std::filesystem::path> file;
    // When set, the answer's body is read from it piece by piece.
    std::shared_ptr<BodySource> source;
    // When set, the answer's body is this text, shared with other answers (kept answers).
    std::shared_ptr<const std::string> shared;

    void setHeader(const std::string& name, const std::string& value);
    void setContent(std::string content, const std::string& contentType);
    void setFile(std::filesystem::path path, const std::string& contentType);
    void setSource(std::shared_ptr<BodySource> pieces, const std::string& contentType);
    void setShared(std::shared_ptr<const std::string> text, const std::string& contentType);
};

} // namespace veltan::portal
