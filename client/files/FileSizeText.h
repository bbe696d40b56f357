#pragma once

#include <QString>
#include <QtGlobal>

namespace veltan::files {

// A byte count as the files screen writes it: "0 B", "512.0 B", "1.5 KB", "1024.0 KB", …, "TB"
// at most. The unit is the largest power of 1024 not above the count, chosen before rounding;
// one decimal, rounded half up, "." as the point. Negative counts are written as 0.
QString fileSizeText(qint64 bytes);

} // namespace veltan::files
