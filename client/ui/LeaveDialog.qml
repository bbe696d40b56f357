import QtQuick
import Veltan.Ui

// The window's one question before unsaved work is dropped, shown while LeaveGuard asks.
ConfirmDialog {
    objectName: "leaveDialog"
    // Above any dialog that holds the work, such as the password dialog.
    z: 10
    shown: LeaveGuard.asking
    title: "Отменить изменения?"
    iconName: "note-pencil"
    description: "Внесённые изменения не будут сохранены."
    confirmText: "Отменить изменения"
    cancelText: "Продолжить редактирование"
    onConfirmed: LeaveGuard.discardChanges()
    onCancelled: LeaveGuard.keepEditing()
}
