#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// Where a download is written while it arrives: a hidden temporary file inside the Downloads
// folder (same file system, so finishing is a rename, never a copy). Only a complete download
// gets a real name; a target that is dropped unfinished — failure, cancellation, the program
// ending — removes its file, so nothing partial is ever left behind.
class DownloadTarget {
public:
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
    qint64 written() const { return m_written; }

private:
    QString m_folder;
    QFile m_file;
    bool m_finished = false;
    QString m_error;
    qint64 m_written = 0;
};
