/*
 * Cuts a fuzzer's input into zero-separated pieces, starts Qt without a display and aborts the run
 * when a property is broken.
 */
#include "FuzzInput.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace veltan::fuzz {

std::string_view FuzzInput::piece() {
    const std::size_t zero = m_rest.find('\0');
    const std::string_view piece = m_rest.substr(0, zero);
    // "a", zero, "b" gives "a", then "b". After a final zero nothing is left, so atEnd() holds.
    m_rest = zero == std::string_view::npos ? std::string_view() : m_rest.substr(zero + 1);
    return piece;
}

QString utf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void startGuiApplication(int& argc, char**& argv) {
    // Must precede the constructor, which picks the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: libFuzzer never returns from its loop.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

void fail(const char* property, const QString& detail) {
    std::fprintf(stderr, "\n*** property broken: %s\n%s\n", property, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

} // namespace veltan::fuzz
