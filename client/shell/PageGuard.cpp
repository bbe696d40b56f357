#include "PageGuard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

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
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_showHint(shortcutHint());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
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
