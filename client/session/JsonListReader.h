#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <functional>

namespace veltan::session {

// Reads a JSON array from its bytes one entry at a time: `entry` gets each value of the array, in
// order, as the JSON tree of that value alone. The tree of the whole answer is never built, so a
// list of thousands costs the memory of one entry on top of what is made of it, and leaves no
// freed tree behind in the allocator's pools. False (after handing over any entries read before
// the fault) when the bytes are no JSON array; the caller then drops what it got.
bool readJsonList(const QByteArray& body, const std::function<void(const QJsonValue&)>& entry);

} // namespace veltan::session
