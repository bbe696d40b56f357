#pragma once

#include <cstdint>
#include <string>

namespace veltan::portal {

// An answer's body read piece by piece from somewhere reading may block (a database). The
// engine asks for each piece on a worker thread, and only once the one before has been sent,
// so an answer holds one piece in memory whatever its length, and its first bytes leave as
// soon as they are read.
class BodySource {
public:
    virtual ~BodySource() = default;
    // The whole body's length, announced up front.
    virtual std::uint64_t size() const = 0;
    // The next bytes; never empty before size() bytes have been given. Throws when they cannot
    // be read: the answer is then cut off, so the client sees it short of its length.
    virtual std::string next() = 0;
};

} // namespace veltan::portal
