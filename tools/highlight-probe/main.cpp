// highlight-probe (--language NAME | --detect) < code
// Prints the client's highlighting of the text on standard input as one JSON object
// {"language": …, "relevance": …, "spans": [[start, length, "kind"], …]}, offsets in UTF-16 code
// units, so anyone can check an answer against highlight.js elsewhere.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "HighlightEngine.h"

using veltan::highlighting::HighlightEngine;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Highlights the code on standard input and prints the spans as JSON."));
    parser.addHelpOption();
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Grammar name or alias; an unknown one detects."), QStringLiteral("NAME"));
    const QCommandLineOption detect(QStringLiteral("detect"),
                                    QStringLiteral("Detect the language of the text."));
    parser.addOption(language);
    parser.addOption(detect);
    parser.process(app);
    if (parser.isSet(language) == parser.isSet(detect)) {
        std::fputs("highlight-probe: give either --language NAME or --detect\n", stderr);
        return 2;
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    const QString code = QString::fromUtf8(input.readAll());

    HighlightEngine engine;
    if (!engine.loadError().isEmpty()) {
        std::fprintf(stderr, "highlight-probe: %s\n", qPrintable(engine.loadError()));
        return 1;
    }
    const QString answer = engine.highlightJson(code, parser.value(language));
    if (answer.isEmpty())
        return 1;
    std::puts(answer.toUtf8().constData());
    return 0;
}
