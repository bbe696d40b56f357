#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// What every fuzz target shares: the input cut into pieces, the one Qt application object, and
// the report that ends a run when a property does not hold.
namespace veltan::fuzz {

QString utf8(std::string_view bytes);

// The input as pieces separated by zero bytes, so that seeds stay readable text files.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The bytes up to the next zero byte (all that is left when there is none).
    std::string_view piece();
    QString textPiece() { return utf8(piece()); }
    // All that is left, zero bytes included.
    std::string_view rest() { return std::exchange(m_rest, {}); }
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// A QGuiApplication on the offscreen platform, made once (text documents need fonts).
void startGuiApplication(int& argc, char**& argv);

// Prints what broke, with the values involved, and aborts so libFuzzer keeps the input.
[[noreturn]] void fail(const char* property, const QString& detail = {});

} // namespace veltan::fuzz
