#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// How every scrolling view of the program moves, in one place: by the wheel or touchpad and by
// the arrow, Page Up / Page Down, Home and End keys, never by dragging the content. The views
// (ScrollList, ScrollGrid and ScrollArea) hand their wheel and key events here.
//
//   WheelHandler { onWheel: event => ViewScrolling.wheel(root, event.pixelDelta, event.angleDelta)
//   } Keys.onPressed: event => event.accepted = ViewScrolling.key(root, event.key)
class ViewScrolling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double stepPx = 40;
    static constexpr double wheelNotchPx = 100;
    // A page keeps an eighth of the view in sight.
    static constexpr double pageShare = 0.875;

    explicit ViewScrolling(QObject* parent = nullptr) : QObject(parent) {}

    // Moves `view` (a Flickable) by `delta` pixels, never past its ends. Rows inserted above the
    // ones in sight move the origin, not the rows in sight.
    Q_INVOKABLE static void scrollBy(QObject* view, double delta);
    // A wheel turn or touchpad swipe.
    Q_INVOKABLE static void wheel(QObject* view, QPointF pixelDelta, QPointF angleDelta);
    // True when `key` scrolled the view.
    Q_INVOKABLE static bool key(QObject* view, int key);
};

} // namespace veltan::ui
