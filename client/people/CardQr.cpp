/*
 * Encodes bytes as a QR symbol with the qrcodegen library and copies the result into Qt types, so
 * callers need nothing of the library.
 */
#include "CardQr.h"

#include <qrcodegen.hpp>

namespace veltan::people {

namespace {

QString levelName(qrcodegen::QrCode::Ecc ecc) {
    switch (ecc) {
    case qrcodegen::QrCode::Ecc::LOW:
        return QStringLiteral("L");
    case qrcodegen::QrCode::Ecc::MEDIUM:
        return QStringLiteral("M");
    case qrcodegen::QrCode::Ecc::QUARTILE:
        return QStringLiteral("Q");
    case qrcodegen::QrCode::Ecc::HIGH:
        return QStringLiteral("H");
    }
    return {};
}

} // namespace

QrSymbol encodeQrBytes(const QByteArray& bytes) {
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    try {
        // The -1 leaves the choice of mask to the library, and true lets it raise the level above
        // LOW within the same version. That is why the level is read back from the code.
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            {qrcodegen::QrSegment::makeBytes(data)}, qrcodegen::QrCode::Ecc::LOW,
            qrcodegen::QrCode::MIN_VERSION, qrcodegen::QrCode::MAX_VERSION, -1, true);
        QrSymbol symbol;
        symbol.size = code.getSize();
        symbol.version = code.getVersion();
        symbol.level = levelName(code.getErrorCorrectionLevel());
        symbol.modules.reserve(symbol.size * symbol.size);
        // Rows outside, columns inside: dark() relies on this order when it reads y * size + x.
        for (int y = 0; y < symbol.size; ++y) {
            for (int x = 0; x < symbol.size; ++x) {
                symbol.modules.append(code.getModule(x, y));
            }
        }
        return symbol;
    } catch (const qrcodegen::data_too_long&) {
        // The default symbol has size 0, so valid() tells the caller that the bytes did not fit.
        return {};
    }
}

} // namespace veltan::people
