#include "PageGuard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace veltan::shell {

namespace {

// The item that a right click at `point` (scene coordinates) reaches: the topmost visible item
// there that takes the right button. The layer of pop-ups takes every button while it lives,
// to close a pop-up on a click outside; the click goes on to what lies under it.
QQuickItem* rightClickTarget(QQuickItem* item, QPointF point) {
    if (!item->isVisible()) {
        return nullptr;
    }
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (QQuickItem* target = rightClickTarget(*it, point)) {
            return target;
        }
    }
    const bool takesRight =
        (item->acceptedMouseButtons() & Qt::RightButton) && !item->inherits("QQuickOverlay");
    return takesRight && item->contains(item->mapFromScene(point)) ? item : nullptr;
}

// Whether a right click at `point` of a Qt Quick window goes to an item that shows a menu of
// its own (or to an item inside one).
bool ownsMenuAt(QObject* window, QPointF point) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    for (QQuickItem* item = quick ? rightClickTarget(quick->contentItem(), point) : nullptr; item;
         item = item->parentItem()) {
        if (item->property(PageGuard::ownMenuProperty).toBool()) {
            return true;
        }
    }
    return false;
}

} // namespace

PageGuard::PageGuard(Hint showHint, QObject* parent)
    : QObject(parent), m_showHint(std::move(showHint)) {}

QString PageGuard::shortcutHint() {
    return QStringLiteral("Используйте сочетания клавиш для вставки и копирования");
}

bool PageGuard::eventFilter(QObject* watched, QEvent* event) {
    // Only events addressed to top-level windows: the same press is delivered again to items.
    if (!qobject_cast<QWindow*>(watched)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            return false;
        }
        m_rightPassed = ownsMenuAt(watched, mouse->position());
        if (!m_rightPassed) {
            m_showHint(shortcutHint());
        }
        return !m_rightPassed;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
            return false;
        }
        return !std::exchange(m_rightPassed, false);
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return mouse->button() == Qt::RightButton && !ownsMenuAt(watched, mouse->position());
    }
    case QEvent::ContextMenu:
        return true;
    case QEvent::KeyPress: {
        // Ctrl with a lower-case "f" only: Shift or another layout's letter pass through.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        return ctrl && !shift && key->key() == Qt::Key_F;
    }
    default:
        return false;
    }
}

} // namespace veltan::shell
