/*
 * Implements the lookups on a request and the setters of an answer. Header names are matched
 * without regard to case, query parameter names exactly. An answer has four possible body
 * carriers, and each body setter fills one and empties the other three, so the last call decides
 * what is sent. The setters leave the status as it is.
 */
#include "http/http_message.h"

#include <algorithm>
#include <cctype>

namespace veltan::portal {

// The unsigned char parameters matter: std::tolower is undefined for negative values other than
// EOF, which bytes above 127 become where char is signed.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

std::string Request::header(std::string_view name) const {
    const auto found = headers.find(std::string(name));
    return found == headers.end() ? std::string() : found->second;
}

bool Request::hasParam(const std::string& name) const {
    return params.contains(name);
}

std::string Request::param(const std::string& name) const {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

bool Request::isMultipart() const {
    return header("Content-Type").starts_with("multipart/form-data");
}

void Response::setHeader(const std::string& name, const std::string& value) {
    // Erasing first removes every header of this name in any letter case; the multimap would
    // otherwise keep the old values beside the new one.
    headers.erase(name);
    headers.emplace(name, value);
}

void Response::setContent(std::string content, const std::string& contentType) {
    body = std::move(content);
    file.reset();
    source.reset();
    shared.reset();
    setHeader("Content-Type", contentType);
}

void Response::setFile(std::filesystem::path path, const std::string& contentType) {
    body.clear();
    file = std::move(path);
    source.reset();
    shared.reset();
    setHeader("Content-Type", contentType);
}

void Response::setSource(std::shared_ptr<BodySource> pieces, const std::string& contentType) {
    body.clear();
    file.reset();
    source = std::move(pieces);
    shared.reset();
    setHeader("Content-Type", contentType);
}

void Response::setShared(std::shared_ptr<const std::string> text, const std::string& contentType) {
    body.clear();
    file.reset();
    source.reset();
    shared = std::move(text);
    setHeader("Content-Type", contentType);
}

} // namespace veltan::portal
