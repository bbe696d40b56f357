/*
 * Builds the text of a desktop entry and keeps it as one file in a folder the caller names. The
 * path of the program passes through execArgument into entryText, and write stores the result; an
 * empty string from either of the first two means failure and stops the chain before the disk is
 * touched. No state is held between calls: whether the entry exists is read from the file system
 * each time.
 */
#include "AutostartEntry.h"

#include "AppInfo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace veltan::shell {

namespace autostart {

QString defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString execArgument(const QString& argument) {
    if (argument.contains(u'\n') || argument.contains(u'\r') || argument.isEmpty()) {
        return {};
    }
    // A single one of these characters puts the whole argument in double quotes.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : argument) {
        needsQuotes = needsQuotes || reserved.contains(c);
    }
    QString quoted;
    for (QChar c : argument) {
        // A lone percent sign starts a field code in an Exec line, so a literal one is doubled,
        // inside quotes or not.
        if (c == u'%') {
            quoted += QStringLiteral("%%");
            continue;
        }
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) {
            quoted += u'\\';
        }
        quoted += c;
    }
    if (needsQuotes) {
        quoted = u'"' + quoted + u'"';
    }
    // The key's value is itself a string in which a backslash is escaped.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // Traced for /opt/a$b: the dollar sign forces quotes and gets a backslash, giving "/opt/a\$b",
    // and the last replacement makes it "/opt/a\\$b".
    return quoted;
}

QString entryText(const QString& executable) {
    const QString program = execArgument(executable);
    if (program.isEmpty()) {
        return {};
    }
    // One call fills every placeholder in a single pass, so percent signs in the program's path
    // are not taken for placeholders.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.5\n"
                          "Name=%1\n"
                          "Comment=Управление корпоративными ресурсами\n"
                          "Exec=%2 %3\n"
                          "Icon=%4\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(veltan::app::productName, program, minimizedOption, veltan::app::identifier);
}

// The error pointer is written without a null check on each failure, so callers must pass a valid
// one.
bool write(const QString& folder, const QString& executable, QString* error) {
    const QString text = entryText(executable);
    if (text.isEmpty()) {
        *error = QStringLiteral("the program's path cannot be written in a desktop entry");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    QSaveFile file(QDir(folder).filePath(fileName));
    // The target file is replaced only by commit; leaving earlier discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool remove(const QString& folder, QString* error) {
    QFile file(QDir(folder).filePath(fileName));
    if (!file.exists() || file.remove()) {
        return true;
    }
    *error = file.errorString();
    return false;
}

bool exists(const QString& folder) {
    return QFile::exists(QDir(folder).filePath(fileName));
}

} // namespace autostart

} // namespace veltan::shell
