#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace veltan::session {

// The parser that reads big answers straight from their bytes, held to what the JSON tree of Qt
// accepts where the difference could hurt.
namespace json_events {

using Json = nlohmann::json;
using Handler = nlohmann::json_sax<Json>;

// Qt's tree refuses deeper nesting; a tree built that deep would overflow the stack when freed.
constexpr int maxDepth = 1024;

// Runs `handler` over the whole of `body`: false when it is no single JSON text or the handler
// gave up. A NUL byte is never JSON (the parser would take it for the end of the text).
inline bool parse(const QByteArray& body, Handler& handler) {
    return !body.contains('\0') && Json::sax_parse(body.cbegin(), body.cend(), &handler);
}

} // namespace json_events

} // namespace veltan::session
