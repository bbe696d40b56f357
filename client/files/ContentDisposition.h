#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace veltan::files {

// The file name a download answer gives in its "content-disposition" header, exactly as the
// portal names it (not yet made safe to save under):
// - `filename*=UTF-8''…` wins wherever it stands: the text up to the next ";", percent-decoded
//   as UTF-8; a name that does not decode (a broken escape, bytes that are no UTF-8) gives
//   nullopt, and the download fails;
// - else `filename=…`: the text after it, one opening quote skipped, up to the next quote or the
//   end, unchanged (an unquoted name takes any parameters after it along);
// - else, and without the header (nullopt in), "download".
std::optional<QString> dispositionFileName(const std::optional<QByteArray>& header);

} // namespace veltan::files
