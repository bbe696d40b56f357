// highlight.js in the client's JavaScript engine: every grammar works, answers agree with the same
// library under node, and the token kinds that the editor colours come out of the spans.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "HighlightEngine.h"

namespace {

HighlightEngine& engine() {
    static HighlightEngine shared;
    return shared;
}

QString sampleLanguage(const QString& fileName) {
    return fileName.section(u'.', 0, 0);
}

QString readSample(const QString& fileName) {
    QFile file(QStringLiteral(VELTAN_HIGHLIGHT_CORPUS "/") + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList corpus() {
    return QDir(QStringLiteral(VELTAN_HIGHLIGHT_CORPUS)).entryList(QDir::Files, QDir::Name);
}

QByteArray canonical(const QJsonObject& answer) {
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(HighlightEngine, EveryGrammarLoadsAndHighlightsASampleOfItsLanguage) {
    ASSERT_EQ(engine().loadError(), QString());
    const QStringList languages = engine().languages();
    EXPECT_EQ(languages.size(), 192);
    QStringList samples = corpus();
    QStringList failed;
    for (const QString& language : languages) {
        const auto own = std::find_if(samples.begin(), samples.end(), [&](const QString& file) {
            return sampleLanguage(file) == language;
        });
        if (own == samples.end()) {
            failed.append(language + QStringLiteral(" (no sample)"));
            continue;
        }
        const auto result = engine().highlight(readSample(*own), language);
        if (!result || result->language != language)
            failed.append(language);
    }
    EXPECT_TRUE(failed.isEmpty()) << qPrintable(failed.join(u' '));
}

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
                QStringLiteral(VELTAN_SPANS_JS), QStringLiteral(VELTAN_HIGHLIGHT_CORPUS)});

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

// Where the kinds of the colour table come from, for the languages written most: each piece of
// text must be one span of exactly this kind.
TEST(HighlightEngine, MarksTheTokenKindsTheEditorColours) {
    struct Piece {
        QString text;
        QString kind;
    };
    struct Case {
        QString language;
        QString code;
        QList<Piece> pieces;
    };
    const QList<Case> cases = {
        {"cpp",
         "#include <vector>\n// counts\nint main() {\n  return 0x1F; /* done */\n}\n",
         {{"include", "meta keyword"},
          {"<vector>", "meta string"},
          {"// counts", "comment"},
          {"int", "function type"},
          {"main", "function title"},
          {"return", "keyword"},
          {"0x1F", "number"}}},
        {"python",
         "@cached\ndef area(r):\n    \"\"\"Doc.\"\"\"\n    return 3.14 * r ** 2  # pi\n",
         {{"@cached", "meta"},
          {"def", "keyword"},
          {"area", "title.function"},
          {"\"\"\"Doc.\"\"\"", "string"},
          {"3.14", "number"},
          {"# pi", "comment"}}},
        {"javascript",
         "const re = /a+b/g;\nlet s = `sum ${x + 1}`;\nclass A extends B {}\n",
         {{"const", "keyword"},
          {"/a+b/g", "regexp"},
          {"`sum ", "string"},
          {"${x + ", "string subst"},
          {"A", "title.class"},
          {"B", "title.class.inherited"}}},
        {"sql",
         "SELECT name, COUNT(*) FROM staff WHERE id = 42 AND title = 'CEO'; -- all\n",
         {{"SELECT", "keyword"},
          {"COUNT", "built_in"},
          {"42", "number"},
          {"'CEO'", "string"},
          {"-- all", "comment"}}},
        {"xml",
         "<!DOCTYPE html>\n<div class=\"a\">Hi<!-- note --></div>\n",
         {{"<!DOCTYPE ", "meta"},
          {"html", "meta keyword"},
          {"div", "tag name"},
          {"class", "tag attr"},
          {"\"a\"", "tag string"},
          {"<!-- note -->", "comment"}}},
        {"json",
         "{\"name\": \"Вельтан\", \"size\": 12, \"ok\": true, \"none\": null}\n",
         {{"\"name\"", "attr"},
          {"\"Вельтан\"", "string"},
          {"12", "number"},
          {"true", "literal keyword"},
          {"null", "literal keyword"}}},
        {"bash",
         "#!/bin/bash\n# greet\nif [ -n \"$NAME\" ]; then echo \"hi $NAME\"; fi\n",
         {{"#!/bin/bash", "meta"},
          {"# greet", "comment"},
          {"if", "keyword"},
          {"echo", "built_in"},
          {"$NAME", "string variable"}}},
        {"go",
         "package main\n\nfunc add(a int) int {\n\treturn a + 1 // one\n}\n",
         {{"package", "keyword"},
          {"func", "function keyword"},
          {"add", "function title"},
          {"int", "function params type"},
          {"1", "number"},
          {"// one", "comment"}}},
        {"rust",
         "fn main() {\n    let v: Vec<u8> = vec![1];\n    println!(\"{}\", v.len());\n}\n",
         {{"fn", "keyword"},
          {"main", "title.function"},
          {"u8", "type"},
          {"vec!", "built_in"},
          {"println!", "built_in"},
          {"\"{}\"", "string"}}},
        {"java",
         "@Override\npublic String name() {\n    return \"x\" + 1L; // id\n}\n",
         {{"@Override", "meta"},
          {"public", "keyword"},
          {"name", "title.function"},
          {"\"x\"", "string"},
          {"1L", "number"},
          {"// id", "comment"}}},
    };
    for (const Case& c : cases) {
        const auto result = engine().highlight(c.code, c.language);
        ASSERT_TRUE(result) << qPrintable(c.language);
        for (const Piece& piece : c.pieces) {
            const int start = int(c.code.indexOf(piece.text));
            const HighlightSpan expected{start, int(piece.text.size()), piece.kind};
            EXPECT_TRUE(result->spans.contains(expected))
                << qPrintable(c.language) << ": " << qPrintable(piece.text) << " is not "
                << qPrintable(piece.kind);
        }
    }
}
