// bench_publication_layout: parses a 1 MB publication that uses every element into the content
// model, lays it out at the view's width, and writes it back, printing the time of each step
// (best of five runs).
#include "ContentCount.h"
#include "ContentDecorations.h"
#include "ContentModel.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <functional>

using namespace veltan::publications;

namespace {

// arg() replaces every %1 at once, so the number lands in the heading, the link, the quote, the
// code and the picture address. The markup has to be spelled exactly as serialiseContent() writes
// it, down to classes and attribute order, because main() compares the two texts.
QString sampleBlock(int i) {
    return QStringLiteral(
               "<h2>Раздел %1</h2>"
               "<p>Обычный абзац с <strong>жирным</strong>, <em>курсивом</em>, "
               "<u>подчёркнутым</u>, "
               "<s>зачёркнутым</s> текстом и <code>inline_code()</code>, а также "
               "<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
               "href=\"https://veltan.ru/%1\">ссылкой</a>.<br>Вторая строка после переноса, "
               "достаточно длинная, чтобы перенестись на следующую строку в области просмотра.</p>"
               "<ul class=\"list-disc ml-7.5\"><li><p>Первый пункт</p></li><li><p>Второй "
               "пункт</p></li></ul>"
               "<ol class=\"list-decimal ml-7.5\" start=\"3\"><li><p>Третий</p></li></ol>"
               "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\"><p>Цитата %1</p>"
               "</blockquote><pre class=\"bg-[#151A29] rounded-[5px] p-2.5\">"
               "<code class=\"language-cpp\">int f() {\n    return %1;\n}</code></pre>"
               "<hr><img src=\"/api/images/%1.png\" alt=\"Рисунок\">")
        .arg(i);
}

// The fastest run is the one least disturbed by other work on the machine. The step really runs
// `runs` times, so it must be repeatable, and what it stores is left from the last run. `runs`
// must be at least 1, or the starting value 1e18 comes back.
double bestOf(int runs, const std::function<void()>& step) {
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    // Replaces whatever platform the environment names, and does so before the application object
    // reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString html;
    qsizetype bytes = 0;
    // Counts UTF-8 bytes, where a Cyrillic letter takes two, not QString's UTF-16 units. Stops
    // with the first block that reaches 1 MiB, so the text is slightly larger than that.
    for (int i = 0; bytes < 1024 * 1024; ++i) {
        const QString block = sampleBlock(i);
        html += block;
        bytes += block.toUtf8().size();
    }

    QTextDocument document;
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    document.setDefaultFont(font);
    // Without a margin the whole text width is available to the lines.
    document.setDocumentMargin(0);
    // Parses into the same document five times; each run must replace the content of the one
    // before, or the comparison at the end would fail.
    const double parse = bestOf(5, [&] { parseContent(html, document); });
    const double layout = bestOf(5, [&] {
        // Switches between two widths so that every run is a real change. The width starts unset,
        // so five runs go 900, 901, 900, 901, 900 and end at the width named in the summary; an
        // even number of runs would end at 901.
        document.setTextWidth(document.textWidth() == 900 ? 901 : 900);
        // Asking for the size makes the layout run to its end, so the whole document is timed.
        document.documentLayout()->documentSize();
    });
    ContentDecorations decorations;
    const double markers = bestOf(5, [&] { decorations.update(document); });
    QString written;
    const double write = bestOf(5, [&] { written = serialiseContent(document); });
    ContentCount count;
    const double counting = bestOf(5, [&] { count = countContent(document); });

    std::printf("publication: %lld bytes of HTML, %d blocks, %.0f px high at 900 px\n",
                static_cast<long long>(bytes), document.blockCount(),
                document.documentLayout()->documentSize().height());
    std::printf("parse into the content model: %8.1f ms\n", parse);
    std::printf("lay out at a new width:       %8.1f ms\n", layout);
    std::printf("list markers:                 %8.1f ms\n", markers);
    std::printf("serialise:                    %8.1f ms (%s)\n", write,
                written == html ? "identical" : "DIFFERENT");
    std::printf("count words and characters:   %8.1f ms (%d words, %d characters)\n", counting,
                count.words, count.characters);
    // The exit code reports only whether the content survived the round trip; no time makes the
    // run fail.
    return written == html ? 0 : 1;
}
