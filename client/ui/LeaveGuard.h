#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace veltan::ui {

// Work typed into a form and not yet saved, and the question before anything drops it. A form
// holds the guard while its values differ from those it opened with (UnsavedWork in QML). Every
// way out of a form — its "Назад" and "Отменить", another section, signing out — goes through
// leave(): with nothing held it goes at once; otherwise the window asks «Отменить изменения?»
// and goes only after "Отменить изменения".
//
//   UnsavedWork { changed: form.changed }
//   OutlineButton { text: "Отменить"; onClicked: LeaveGuard.leave(() => root.closed()) }
class LeaveGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    // The question is up.
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)

public:
    using QObject::QObject;

    bool holding() const;
    bool asking() const { return static_cast<bool>(m_pending); }

    // `work` holds the guard while `changed`; a destroyed work lets go by itself.
    Q_INVOKABLE void setHeld(QObject* work, bool changed);
    // Runs `proceed` now, or after "Отменить изменения" while work is held. A second way out
    // asked while the question is up replaces the first.
    Q_INVOKABLE void leave(const QJSValue& proceed);
    void leave(std::function<void()> proceed);
    // "Отменить изменения": the held work is given up and the way out taken.
    Q_INVOKABLE void discardChanges();
    // "Продолжить редактирование" or the dialog's X: nothing happens.
    Q_INVOKABLE void keepEditing();

signals:
    void holdingChanged();
    void askingChanged();

private:
    void forgetDestroyed();
    void setPending(std::function<void()> proceed);

    QList<QPointer<QObject>> m_held;
    std::function<void()> m_pending;
};

} // namespace veltan::ui
