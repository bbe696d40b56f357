#include "BackspaceWatch.h"

#include <QKeyEvent>
#include <QTimer>

namespace veltan::people {

namespace {

// The item that takes the key presses: the target itself or its descendant named "input".
QObject* textInputOf(QQuickItem* target) {
    if (!target) {
        return nullptr;
    }
    if (target->inherits("QQuickTextInput") || target->inherits("QQuickTextEdit")) {
        return target;
    }
    return target->findChild<QQuickItem*>(QStringLiteral("input"));
}

} // namespace

BackspaceWatch::BackspaceWatch(QObject* parent) : QObject(parent) {}

void BackspaceWatch::setTarget(QQuickItem* target) {
    if (m_target == target) {
        return;
    }
    if (m_input) {
        m_input->removeEventFilter(this);
    }
    m_target = target;
    m_input = textInputOf(target);
    if (m_input) {
        m_input->installEventFilter(this);
    }
    emit targetChanged();
}

bool BackspaceWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers word = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        setBackspace(key->key() == Qt::Key_Backspace && !(key->modifiers() & word));
        if (m_backspace) {
            // Only the change this press makes is a Backspace one; it is made before the event
            // loop turns again.
            QTimer::singleShot(0, this, [this] { setBackspace(false); });
        }
        break;
    }
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
        setBackspace(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void BackspaceWatch::setBackspace(bool backspace) {
    if (m_backspace != backspace) {
        m_backspace = backspace;
        emit backspaceChanged();
    }
}

} // namespace veltan::people
