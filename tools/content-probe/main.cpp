// content-probe (--store | --text | --count) < stored.html
// Reads stored publication content on standard input and prints what the client makes of it:
// --store the HTML the editor would store (the importer followed by the serialiser), --text the
// plain text the publication view shows (one line per block, a hard line break as a new line),
// --count the editor's counter as "<words> <characters>".
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

#include "ContentCount.h"
#include "ContentModel.h"

using namespace veltan::publications;

namespace {

// Images have no text of their own in the view; everything else is the document's text.
QString viewText(const QTextDocument& document) {
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts only; nothing is shown
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads stored publication content on standard input and prints what the "
                       "client makes of it."));
    parser.addHelpOption();
    const QCommandLineOption store(QStringLiteral("store"),
                                   QStringLiteral("The HTML the editor would store for it."));
    const QCommandLineOption text(QStringLiteral("text"),
                                  QStringLiteral("The plain text the publication view shows."));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("The counter's words and characters."));
    parser.addOptions({store, text, count});
    parser.process(app);
    if (int(parser.isSet(store)) + int(parser.isSet(text)) + int(parser.isSet(count)) != 1) {
        std::fputs("content-probe: give one of --store, --text or --count\n", stderr);
        return 2;
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return 2;
    }
    QTextDocument document;
    parseContent(QString::fromUtf8(input.readAll()), document);

    QString answer;
    if (parser.isSet(store)) {
        answer = serialiseContent(document);
    } else if (parser.isSet(text)) {
        answer = viewText(document);
    } else {
        const ContentCount counted = countContent(document);
        answer = QStringLiteral("%1 %2").arg(counted.words).arg(counted.characters);
    }
    std::puts(answer.toUtf8().constData());
    return 0;
}
