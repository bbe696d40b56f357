/*
 * Reads the samples from a folder fixed at build time and makes the shared engine on first use.
 */
#include "highlight_corpus.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

HighlightEngine& engine() {
    static HighlightEngine shared;
    return shared;
}

QString sampleLanguage(const QString& fileName) {
    return fileName.section(u'.', 0, 0);
}

QString readSample(const QString& fileName) {
    QFile file(corpusDir() + u'/' + fileName);
    // An unreadable file looks like an empty sample.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString corpusDir() {
    return QStringLiteral(VELTAN_HIGHLIGHT_CORPUS);
}

QStringList corpus() {
    return QDir(corpusDir()).entryList(QDir::Files, QDir::Name);
}

QByteArray canonical(const QJsonObject& answer) {
    // QJsonObject keeps its keys sorted, so equal objects give equal bytes.
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}
