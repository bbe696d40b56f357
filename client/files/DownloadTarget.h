#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace veltan::files {

// Where a download is written while it arrives: a hidden temporary file inside the Downloads
// folder (same file system, so finishing is a rename, never a copy). Only a complete download
// gets a real name; a target that is dropped unfinished — failure, cancellation, the program
// ending — removes its file, so nothing partial is ever left behind.
class DownloadTarget {
public:
    // The hidden name of a download on its way; older ones are leftovers (see PartFileSweep).
    static inline const QString partPrefix = QStringLiteral(".crm-veltan-");
    static inline const QString partSuffix = QStringLiteral(".part");

    explicit DownloadTarget(const QString& downloadsFolder);
    ~DownloadTarget();
    DownloadTarget(const DownloadTarget&) = delete;
    DownloadTarget& operator=(const DownloadTarget&) = delete;

    // Creates the temporary file (and the Downloads folder if missing). False: see error().
    bool open();
    bool write(QByteArrayView piece);
    // Gives the finished file the bare form of `requestedName` inside the Downloads folder, a
    // numbered one ("name (1).ext", …) when that is taken: nothing existing is ever replaced.
    // Returns the final path, or empty (see error()) — the temporary file is then removed.
    QString finish(const QString& requestedName);

    QString error() const { return m_error; }
    // The system's error number of the last failure (0: none known), for the user's text.
    int errorNumber() const { return m_errorNumber; }
    qint64 written() const { return m_written; }

private:
    QString m_folder;
    QFile m_file;
    bool m_finished = false;
    QString m_error;
    int m_errorNumber = 0;
    qint64 m_written = 0;
};

} // namespace veltan::files
