#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "HighlightEngine.h"

using veltan::highlighting::HighlightEngine;
using veltan::highlighting::HighlightResult;
using veltan::highlighting::HighlightSpan;

// The samples in corpus/: one file per sample, named after its grammar ("cpp.txt",
// "cpp.short.txt"), and one engine that the tests of a process share.
HighlightEngine& engine();
QString sampleLanguage(const QString& fileName);
QString readSample(const QString& fileName);
QString corpusDir();
QStringList corpus();
// An answer as one comparable line.
QByteArray canonical(const QJsonObject& answer);
