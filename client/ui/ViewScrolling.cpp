/*
 * Scrolls any QML view by wheel or keyboard through its property names, without knowing its type.
 * Most moves go through scrollBy(), which keeps contentY within the content; Home and End can set
 * the place directly.
 */
#include "ViewScrolling.h"

#include <QMetaObject>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace veltan::ui {

namespace {

double number(const QObject* view, const char* name) {
    // A property the view does not have reads as 0.
    return view->property(name).toDouble();
}

// Lists and grids estimate their content height until their last rows are laid out: at the end
// they find the exact place themselves, once more after the layout. Other views go by height.
void toEnd(QObject* view) {
    if (view->metaObject()->indexOfMethod("positionViewAtEnd()") < 0) {
        // The full content height is more than enough, as scrollBy() stops at the bottom: 1000 px
        // of content in a 400 px view ends at 600 when originY is 0.
        ViewScrolling::scrollBy(view, number(view, "contentHeight"));
        return;
    }
    QMetaObject::invokeMethod(view, "positionViewAtEnd");
    // With the view as context, the delayed call is dropped if the view is destroyed first.
    QTimer::singleShot(0, view, [view] { QMetaObject::invokeMethod(view, "positionViewAtEnd"); });
}

} // namespace

void ViewScrolling::scrollBy(QObject* view, double delta) {
    if (!view) {
        return;
    }
    // Lists can move their origin away from 0 as rows come and go, so both limits count from it.
    const double top = number(view, "originY");
    const double bottom =
        std::max(top, top + number(view, "contentHeight") - number(view, "height"));
    view->setProperty("contentY", std::clamp(number(view, "contentY") + delta, top, bottom));
}

void ViewScrolling::wheel(QObject* view, QPointF pixelDelta, QPointF angleDelta) {
    // Touchpads report pixels, which are used as they are. A plain wheel reports angles, 120 per
    // notch: -120 scrolls down by wheelNotchPx.
    scrollBy(view, pixelDelta.y() != 0 ? -pixelDelta.y() : -angleDelta.y() / 120 * wheelNotchPx);
}

bool ViewScrolling::key(QObject* view, int key) {
    if (!view) {
        return false;
    }
    switch (key) {
    case Qt::Key_Up:
        scrollBy(view, -stepPx);
        return true;
    case Qt::Key_Down:
        scrollBy(view, stepPx);
        return true;
    case Qt::Key_PageUp:
        scrollBy(view, -number(view, "height") * pageShare);
        return true;
    case Qt::Key_PageDown:
        scrollBy(view, number(view, "height") * pageShare);
        return true;
    case Qt::Key_Home:
        view->setProperty("contentY", number(view, "originY"));
        return true;
    case Qt::Key_End:
        toEnd(view);
        return true;
    default:
        // False tells the caller that the key was not used here.
        return false;
    }
}

} // namespace veltan::ui
