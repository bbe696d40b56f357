#include "AccessHarness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

using namespace veltan::app;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

namespace {
// Long enough for the 300 ms transitions of the controls to settle.
constexpr int settleMs = 900;
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: veltan-screenshot SCENE.qml OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    AppFrame::loadFonts();
    // The real frame on the real clock, but with settings and credentials of its own, so a
    // picture never reads or changes the user's.
    AccessHarness harness(AccessHarness::Clock::Real);
    QQuickView view;
    harness.frame().attach(*view.engine());
    const int width = argc == 5 ? QByteArray(argv[3]).toInt() : 1200;
    const int height = argc == 5 ? QByteArray(argv[4]).toInt() : 800;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(width, height);
    view.setColor(QColor(QStringLiteral("#060813")));
    view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    if (view.status() != QQuickView::Ready) {
        for (const auto& error : view.errors()) {
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        }
        return 1;
    }
    view.show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < settleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!view.grabWindow().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
