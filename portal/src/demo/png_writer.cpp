/*
 * Draws a picture from a size and a variant number and encodes it as PNG in memory, using zlib for
 * compression and checksums. The pixels are computed row by row into one buffer, compressed as a
 * whole, then wrapped in chunks after the signature. The same arguments draw the same pixels.
 */
#include "demo/png_writer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace veltan::portal {

namespace {

// PNG stores its integers with the highest byte first: 640 becomes 00 00 02 80.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The length counts the data alone, while the checksum also covers the four type letters. Hence
// the type must have four characters, and empty data is valid.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    appendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                              static_cast<uInt>(typed.size()))));
}

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

} // namespace

std::string demoPicturePng(int width, int height, int variant) {
    static constexpr std::array<Colour, 4> kStarts{
        {{97, 124, 241}, {12, 17, 31}, {8, 179, 99}, {80, 162, 255}}};
    const Colour from = kStarts[static_cast<std::size_t>(variant) % kStarts.size()];
    const Colour to{150, 132, 243};
    // The variant moves the bright spot: variant 7 at 640 by 320 puts its centre at 288, 137.6
    // with a radius of 96.
    const double cx = width * (0.25 + 0.1 * (variant % 5));
    const double cy = height * (0.35 + 0.08 * (variant % 3));
    const double radius = height * 0.3;

    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>((width * 3 + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter type "none"
        for (int x = 0; x < width; ++x) {
            Colour c = mix(from, to, static_cast<double>(x) / width);
            const double distance = std::hypot(x - cx, y - cy);
            if (distance < radius) {
                // The white share falls from a quarter at the centre to zero at the radius, so the
                // spot has no hard edge.
                c = mix(c, {255, 255, 255}, 0.25 * (1 - distance / radius));
            }
            // Darkens diagonal bands: for variant 0, x + y from 0 to 23 is dark, 24 to 119 plain,
            // 120 to 143 dark again.
            if (((x + y + variant * 7) / 24) % 5 == 0) {
                c = mix(c, {12, 17, 31}, 0.12);
            }
            // Mixing stays between colours within 0 to 255, so the cast only drops the fraction.
            raw.push_back(static_cast<unsigned char>(c.r));
            raw.push_back(static_cast<unsigned char>(c.g));
            raw.push_back(static_cast<unsigned char>(c.b));
        }
    }
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize, raw.data(),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("cannot compress a demo picture");
    }
    // compressBound gave an upper limit and compress2 then stored the real size; without this cut,
    // leftover zero bytes would end up in IDAT.
    compressed.resize(compressedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would stop.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    // PNG requires IHDR first and IEND last.
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace veltan::portal
