// Any bytes as a request to the portal's request layer. The first byte chooses the entry: 'H' a
// whole HTTP request through the HTTP parser (request line, query string, headers such as
// Authorization and Range, body), 'M' a Content-Type line and a multipart body, 'J' a JSON body,
// 'Q' a request target. Every parser and input check must answer or refuse with a 400, never
// crash, and a multipart part must lie inside the body it came from.
#include "FuzzInput.h"

#include "api/authenticator.h"
#include "api/input_rules.h"
#include "http/content_disposition.h"
#include "http/http_error.h"
#include "http/multipart.h"
#include "http/request_body.h"
#include "http/request_target.h"
#include "text/html_text.h"
#include "text/image_type.h"
#include "text/text_fold.h"

#include <boost/beast/http.hpp>
#include <functional>

using namespace veltan::fuzz;
using namespace veltan::portal;
namespace http = boost::beast::http;

namespace {

// A rule that refuses bad input with a 400 does just that; anything else escapes and crashes.
void refusedOr(const std::function<void()>& use) {
    try {
        use();
    } catch (const HttpError& error) {
        // Only HttpError is caught, and even that must carry status 400: a rule that answers bad
        // input with a 500 ends the run.
        if (error.status() != 400) {
            fail("input rules refuse with 400", QString::fromStdString(error.what()));
        }
    }
}

// Each rule has its own refusedOr, because one refusal would otherwise skip the rules after it.
// The two plain text functions at the end stand outside: they have to take any text without
// throwing.
void checkTexts(const std::string& text) {
    refusedOr([&] { requiredLine(text, "Поле", 200); });
    refusedOr([&] { requiredText(text, "Поле", 100000); });
    refusedOr([&] { requiredNamePart(text, "Имя"); });
    refusedOr([&] { checkedEmail(text); });
    refusedOr([&] { signInEmail(text); });
    refusedOr([&] { checkedRole(text); });
    refusedOr([&] { checkedPassword(text, "Пароль"); });
    refusedOr([&] { optionalId(text, "Отдел"); });
    refusedOr([&] { checkedCategory(text, PublicationKind::News); });
    refusedOr([&] { checkedCategory(text, PublicationKind::Article); });
    refusedOr([&] { checkedFlag(text, "Закреплено", false); });
    // The same text twice also exercises duplicate tags.
    refusedOr([&] { checkedTags({text, text}); });
    htmlToPlainText(text);
    foldCase(text);
}

void checkFile(const MultipartPart& part) {
    refusedOr([&] {
        // A refused name leaves the lambda here, so the checks below see only accepted names. The
        // content type and image bytes are tried either way.
        const std::string name = checkedFileName(part.filename);
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            fail("a stored file name has no directory part", QString::fromStdString(name));
        }
        extensionOf(name);
        const std::string disposition = attachmentDisposition(name);
        // A carriage return or line feed would end the header early and let the rest of the name
        // be read as another header.
        if (disposition.find_first_of("\r\n") != std::string::npos) {
            fail("a content-disposition never breaks the header",
                 QString::fromStdString(disposition));
        }
    });
    refusedOr([&] { checkedContentType(part.contentType); });
    sniffImageType(part.content);
}

// The body comes as a separate view so that the parts can be compared with the very bytes that
// were parsed.
void checkMultipart(const Request& request, std::string_view body) {
    const auto boundary = multipartBoundary(request.header("Content-Type"));
    if (!boundary) {
        return;
    }
    const auto parts = parseMultipart(body, *boundary);
    if (!parts) {
        return;
    }
    for (const auto& [name, part] : *parts) {
        // Compares addresses, not contents: for 50 bytes starting at 100, a part of 10 bytes at
        // 140 ends at 150 and passes, while one of 11 bytes fails.
        if (part.content.data() < body.data() ||
            part.content.data() + part.content.size() > body.data() + body.size()) {
            fail("a multipart part lies inside its body");
        }
    }
    // The caller's request is const, so the body and the parsed parts go into a copy for
    // MultipartBody to read.
    Request withParts = request;
    withParts.body = body;
    withParts.files = *parts;
    refusedOr([&] {
        const MultipartBody multipart(withParts);
        for (const char* name : {"title", "content", "category", "tags", "isPinned", "file"}) {
            // Each name is asked for both as text and as a file, whatever the part really is. The
            // inner guard lets the file lookup go on after the text has been refused.
            refusedOr([&] {
                for (const std::string& text : multipart.texts(name, "Поле")) {
                    checkTexts(text);
                }
            });
            for (const MultipartPart* file : multipart.files(name)) {
                checkFile(*file);
            }
        }
    });
}

void checkJson(const Request& request) {
    refusedOr([&] {
        // If the body is refused here, none of the lookups below run; after that each key is
        // guarded by itself.
        const JsonBody json(request);
        for (const char* key : {"email", "password", "fullName", "title", "content", "name",
                                "leadId", "role", "refresh_token", "departmentId"}) {
            refusedOr([&] {
                if (const auto text = json.optionalString(key, "Поле")) {
                    checkTexts(*text);
                }
            });
        }
        refusedOr([&] { json.requiredString("email", "E-mail"); });
        refusedOr([&] { json.optionalBool("isPinned", "Закреплено"); });
        for (const char* key : {"tags", "employees"}) {
            refusedOr([&] {
                if (const auto list = json.optionalStringList(key, "Список")) {
                    refusedOr([&] { checkedTags(*list); });
                }
            });
        }
    });
}

void checkRequest(Request& request) {
    if (const auto token = Authenticator::bearerToken(request)) {
        // The prefix is compared with its case and its space, so a token taken from "bearer x"
        // would break the property.
        if (token->empty() || !request.header("Authorization").starts_with("Bearer ")) {
            fail("a bearer token comes only from \"Bearer \" and is never empty");
        }
    }
    for (const auto& [name, value] : request.params) {
        checkTexts(value);
    }
    request.header("Range");
    // The body is tried both ways whatever its type. checkMultipart returns at once when
    // Content-Type gives no boundary.
    checkMultipart(request, request.body);
    checkJson(request);
}

void throughHttpParser(std::string_view bytes) {
    http::request_parser<http::string_body> parser;
    // Without eager parsing, put() would stop after the header and leave the body unread.
    parser.eager(true);
    // 1 << 20 is 1,048,576 bytes; a body over the limit sets the error and the input is dropped.
    parser.body_limit(1 << 20);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
    // Only the header has to be complete, so a body shorter than its Content-Length still goes on
    // to the checks.
    if (error || !parser.is_header_done()) {
        return;
    }
    const auto& message = parser.get();
    Request request;
    request.method = std::string(message.method_string());
    readRequestTarget(message.target(), request);
    for (const auto& field : message) {
        request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
    request.body = message.body();
    checkRequest(request);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no entry byte to read.
    if (size == 0) {
        return 0;
    }
    const char entry = static_cast<char>(data[0]);
    FuzzInput input(data + 1, size - 1);
    Request request;
    switch (entry) {
    case 'M': {
        // The first zero byte ends the Content-Type line. The body is all that follows and may
        // hold zero bytes itself.
        request.headers.emplace("Content-Type", std::string(input.piece()));
        const std::string_view body = input.rest();
        checkMultipart(request, body);
        break;
    }
    case 'J':
        request.body = input.rest();
        checkJson(request);
        break;
    case 'Q':
        // This request has no headers or body, so mainly its query parameters feed checkRequest.
        readRequestTarget(input.rest(), request);
        checkRequest(request);
        break;
    default:
        // 'H' and every other unlisted byte come here, so no choice of first byte wastes the
        // input.
        throughHttpParser({reinterpret_cast<const char*>(data) + 1, size - 1});
        break;
    }
    return 0;
}
