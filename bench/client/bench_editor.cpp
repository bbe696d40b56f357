// Typing latency of the rich-text editor: the time from a key press to the frame that shows the
// letter, at the end of a document of 2,000 lines — once as 2,000 paragraphs, once as one code
// block of 2,000 lines (the code colours are asked for after every letter). Prints the median,
// the 95th percentile and the worst of 200 key presses. Run by hand, offscreen by default;
// `bench_editor code 20` measures one document with fewer presses (for a profiler).
#include "BenchScene.h"
#include "EditorController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace veltan::publications;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

namespace {

constexpr int lines = 2000;
int presses = 200;

const QByteArray scene = R"(
import QtQuick
import Veltan.Ui
import Veltan.Publications

Rectangle {
    width: 900
    height: 800
    color: Theme.pageBackground
    RichTextEditor {
        objectName: "editor"
        x: 20; y: 20
        width: 860
        fillHeight: 760
        initialContent: content
    }
}
)";

QString paragraphs() {
    QString html;
    for (int i = 0; i < lines; ++i) {
        html += QStringLiteral("<p>Строка %1: сотрудники отдела разработки обсуждают план.</p>")
                    .arg(i + 1);
    }
    return html;
}

QString codeBlock() {
    QString code;
    for (int i = 0; i < lines; ++i) {
        code += QStringLiteral("    int value%1 = compute(%1) + 42; // шаг\n").arg(i);
    }
    return QStringLiteral("<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code "
                          "class=\"language-cpp\">") +
           code.toHtmlEscaped() + QStringLiteral("</code></pre>");
}

void settle(QQuickWindow& window, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Q_UNUSED(window);
}

void measure(const char* name, const QString& content) {
    QElapsedTimer loading;
    loading.start();
    BenchScene shown(scene, {{QStringLiteral("content"), content}}, {900, 800});
    if (!shown.ok()) {
        return;
    }
    QQuickWindow& window = shown.window();
    window.show();
    settle(window, 300);
    const double loadMs = double(loading.nsecsElapsed()) / 1e6;

    auto* area = shown.find(QStringLiteral("editingArea"));
    area->forceActiveFocus();
    const int end = area->property("length").toInt();
    area->setProperty("cursorPosition", end);
    settle(window, 200);

    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    QList<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < presses; ++i) {
        const QString letter(QChar(u'а' + i % 32));
        swapped = false;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(&window, &release);
        while (!swapped) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        samples.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    const auto* editor = shown.root()->findChild<EditorController*>();
    std::printf("%-28s load %7.1f ms | key press to frame: median %6.2f ms, p95 %6.2f ms, "
                "worst %6.2f ms | %d characters\n",
                name, loadMs, samples[presses / 2], samples[presses * 95 / 100], samples.last(),
                editor ? editor->count().characters : -1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Optional: which document ("paragraphs" or "code") and how many presses, for profiling one.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc > 2) {
        presses = std::max(2, std::atoi(argv[2]));
    }
    if (only.isEmpty() || only == QLatin1String("paragraphs")) {
        measure("2,000 paragraphs", paragraphs());
    }
    if (only.isEmpty() || only == QLatin1String("code")) {
        measure("2,000-line code block", codeBlock());
    }
    return 0;
}
