import QtQml
import Veltan.Ui

// A form's unsaved work for the window's LeaveGuard: held while `changed`, let go when the form
// goes. Input: changed.
//
//   UnsavedWork { changed: form.changed }
QtObject {
    id: root

    property bool changed: false

    onChangedChanged: LeaveGuard.setHeld(root, root.changed)
    Component.onCompleted: LeaveGuard.setHeld(root, root.changed)
    Component.onDestruction: LeaveGuard.setHeld(root, false)
}
