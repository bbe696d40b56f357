#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace veltan::people {

// Tells a text field's one-character-backwards deletion (the Backspace key without Ctrl, Alt or
// Meta) from every other change: typing, pasting, Ctrl+Backspace, Delete, cutting, input
// methods. Read `backspace` in the field's change handler: it holds for the change that the
// current key press makes and for nothing after it.
//
//   LabelledTextField { id: phone; onEdited: text => form.editPhone(text, watch.backspace) }
//   BackspaceWatch { id: watch; target: phone }
class BackspaceWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The field, or an item holding it: the watch listens to its text input.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool backspace READ backspace NOTIFY backspaceChanged)

public:
    explicit BackspaceWatch(QObject* parent = nullptr);

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    bool backspace() const { return m_backspace; }

signals:
    void targetChanged();
    void backspaceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBackspace(bool backspace);

    QPointer<QQuickItem> m_target;
    QPointer<QObject> m_input;
    bool m_backspace = false;
};

} // namespace veltan::people
