// The client's highlighting agrees with highlight.js under node, sample by sample of the corpus.
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "highlight_corpus.h"

// Runs highlight.js under node over the whole corpus and compares, sample by sample, the
// detected language and the spans of the sample's own grammar. Prints both agreement rates.
TEST(HighlightEngine, AgreesWithHighlightJsUnderNode) {
    // Into a file, so that node never waits for us to read.
    QTemporaryDir output;
    const QString answers = output.filePath(QStringLiteral("node.jsonl"));
    QProcess node;
    node.setStandardOutputFile(answers);
    node.start(QStringLiteral(VELTAN_NODE),
               {QStringLiteral(VELTAN_REFERENCE_JS), QStringLiteral(VELTAN_NODE_MODULES),
                QStringLiteral(VELTAN_SPANS_JS), corpusDir()});

    // Our answers are worked out while node works out its own.
    struct Ours {
        QString language;
        QByteArray spans;
    };
    QHash<QString, Ours> ours;
    for (const QString& file : corpus()) {
        const QString code = readSample(file);
        const auto detected = QJsonDocument::fromJson(engine().highlightJson(code, {}).toUtf8());
        const auto highlighted =
            QJsonDocument::fromJson(engine().highlightJson(code, sampleLanguage(file)).toUtf8());
        ours.insert(file, {detected.object().value(QStringLiteral("language")).toString(),
                           canonical(highlighted.object())});
    }

    ASSERT_TRUE(node.waitForFinished(300000)) << "node did not finish";
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().constData();
    int samples = 0;
    int sameLanguage = 0;
    int sameSpans = 0;
    QStringList differences;
    QFile nodeAnswers(answers);
    ASSERT_TRUE(nodeAnswers.open(QIODevice::ReadOnly));
    for (const QByteArray& line : nodeAnswers.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject expected = QJsonDocument::fromJson(line).object();
        const QString file = expected.value(QStringLiteral("file")).toString();
        const Ours answer = ours.value(file);
        ++samples;
        const QString nodeLanguage = expected.value(QStringLiteral("detect"))
                                         .toObject()
                                         .value(QStringLiteral("language"))
                                         .toString();
        if (answer.language == nodeLanguage) {
            ++sameLanguage;
        } else {
            differences.append(QStringLiteral("%1: detected %2, node %3")
                                   .arg(file, answer.language, nodeLanguage));
        }
        if (answer.spans == canonical(expected.value(QStringLiteral("highlight")).toObject())) {
            ++sameSpans;
        } else {
            differences.append(QStringLiteral("%1: spans differ").arg(file));
        }
    }
    ASSERT_GT(samples, 192);
    const double detection = 100.0 * sameLanguage / samples;
    const double tokens = 100.0 * sameSpans / samples;
    std::printf("samples %d: same language detected %.1f %%, same spans %.1f %%\n", samples,
                detection, tokens);
    for (const QString& difference : differences)
        std::printf("  %s\n", qPrintable(difference));
    EXPECT_GE(detection, 97.0);
    EXPECT_GE(tokens, 97.0);
}
