#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace veltan::people {

// A business card as a QR code (ISO/IEC 18004): one byte-mode segment of the UTF-8 bytes without
// an ECI designator, the smallest version that holds them at level L, the level then raised as
// far as that version allows, the mask chosen by the standard's penalty rule.
struct QrSymbol {
    // Modules per side; 0 when the bytes fit in no version.
    int size = 0;
    int version = 0;
    // "L", "M", "Q" or "H".
    QString level;
    // size × size, row by row; true for the standard's dark modules.
    QList<bool> modules;

    bool valid() const { return size > 0; }
    bool dark(int x, int y) const { return modules.at(y * size + x); }
};

QrSymbol encodeQrBytes(const QByteArray& bytes);

// The densest symbol a phone still reads from the dialog's 185 px picture: version 22, 105
// modules of about 1.8 px, about 1,000 bytes at level L. A denser card is not drawn: the dialog
// says it is too long instead of showing a code nobody can scan.
constexpr int maxScannableQrVersion = 22;

} // namespace veltan::people
