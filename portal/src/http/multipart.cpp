/*
 * Finds the boundary in a Content-Type value and uses it to cut a multipart body into parts. The
 * parser walks the body from delimiter to delimiter, reads the headers of each part into its name,
 * file name and type, and records the content as a view into the body. The first malformed piece
 * rejects the whole body, so a caller gets a complete set of parts or nothing.
 */
#include "http/multipart.h"

#include "text/header_space.h"
#include "text/text_fold.h"

namespace veltan::portal {

namespace {

// A quoted parameter value. Browsers and other clients send quotes inside file names as they
// are, so the value ends at the quote that the end or the next parameter follows; a
// backslash takes the next character literally.
std::optional<std::string> quotedValue(std::string_view text) {
    // The scan starts at 1 to skip the opening quote. For "a"b.txt"; x=1 the quote after a is
    // followed by b and is kept, while the one before the semicolon ends the value, giving
    // a"b.txt.
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            value += text[++i];
        } else if (text[i] == '"') {
            const std::string_view after = withoutHeaderSpace(text.substr(i + 1));
            if (after.empty() || after.front() == ';') {
                return value;
            }
            value += '"';
        } else {
            value += text[i];
        }
    }
    // No quote closed the value, so it counts as missing.
    return std::nullopt;
}

// The value of `key=` or `key="..."` among the `;`-separated parameters of a header value.
std::optional<std::string> headerParameter(std::string_view value, std::string_view key) {
    std::size_t pos = 0;
    // Only text after a semicolon is examined, so the leading media type or form-data word is
    // never taken for a parameter.
    while ((pos = value.find(';', pos)) != std::string_view::npos) {
        std::string_view rest = withoutHeaderSpace(value.substr(pos + 1));
        ++pos;
        const std::size_t equals = rest.find('=');
        // Just the name found in the header is lowercased, so key must be passed in lower case.
        if (equals == std::string_view::npos ||
            asciiLowercase(withoutHeaderSpace(rest.substr(0, equals))) != key) {
            continue;
        }
        rest = withoutHeaderSpace(rest.substr(equals + 1));
        if (!rest.empty() && rest.front() == '"') {
            return quotedValue(rest);
        }
        return std::string(rest.substr(0, rest.find(';')));
    }
    return std::nullopt;
}

// Reads the part's headers; false when they are not well formed.
bool readPartHeaders(std::string_view headers, MultipartPart& part) {
    bool named = false;
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        // The last line has no CRLF after it, because the caller cuts the headers off before the
        // blank line; an empty view then ends the loop.
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return false;
        }
        const std::string field = asciiLowercase(withoutHeaderSpace(line.substr(0, colon)));
        const std::string_view value = withoutHeaderSpace(line.substr(colon + 1));
        if (field == "content-disposition") {
            if (!asciiLowercase(value).starts_with("form-data")) {
                return false;
            }
            const auto name = headerParameter(value, "name");
            if (!name) {
                return false;
            }
            part.name = *name;
            part.filename = headerParameter(value, "filename").value_or("");
            named = true;
        } else if (field == "content-type") {
            part.contentType = std::string(value);
        }
    }
    // A part without a Content-Disposition header is refused, since it would have no name to be
    // stored under.
    return named;
}

} // namespace

std::optional<std::string> multipartBoundary(std::string_view contentType) {
    if (!asciiLowercase(contentType).starts_with("multipart/form-data")) {
        return std::nullopt;
    }
    auto boundary = headerParameter(contentType, "boundary");
    // MIME limits a boundary to 70 characters.
    if (!boundary || boundary->empty() || boundary->size() > 70) {
        return std::nullopt;
    }
    return boundary;
}

std::optional<MultipartParts> parseMultipart(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    // The CRLF before a delimiter belongs to the delimiter, so it is left out of the content. The
    // first delimiter opens the body and has no CRLF in front.
    const std::string separator = "\r\n" + delimiter;
    if (!body.starts_with(delimiter)) {
        return std::nullopt;
    }
    MultipartParts parts;
    std::size_t pos = delimiter.size();
    while (true) {
        // Here pos is just past a delimiter: two dashes close the body and whatever follows them
        // is ignored, CRLF opens another part. At the end of the body substr gives an empty view,
        // which is refused below.
        if (body.substr(pos, 2) == "--") {
            return parts;
        }
        if (body.substr(pos, 2) != "\r\n") {
            return std::nullopt;
        }
        pos += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string_view::npos) {
            return std::nullopt;
        }
        MultipartPart part;
        if (!readPartHeaders(body.substr(pos, headersEnd - pos), part)) {
            return std::nullopt;
        }
        const std::size_t contentStart = headersEnd + 4;
        const std::size_t contentEnd = body.find(separator, contentStart);
        if (contentEnd == std::string_view::npos) {
            return std::nullopt;
        }
        part.content = body.substr(contentStart, contentEnd - contentStart);
        // The key is copied out first, so it does not depend on part, which is moved in the same
        // call.
        std::string name = part.name;
        parts.emplace(std::move(name), std::move(part));
        pos = contentEnd + separator.size();
    }
}

} // namespace veltan::portal
