#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>

// Timing helpers shared by the client benches.

// Milliseconds since the clock started; restarts it.
inline double msSince(QElapsedTimer& clock) {
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

// Asks for a frame and waits until it is on screen (at most 30 s); false if it never came.
inline bool showFrame(QQuickWindow& view) {
    bool drawn = false;
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view, [&drawn] { drawn = true; },
        Qt::SingleShotConnection);
    view.update();
    QElapsedTimer limit;
    limit.start();
    while (!drawn && limit.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return drawn;
}
