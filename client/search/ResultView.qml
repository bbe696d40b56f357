import QtQuick

// Where an opened result is shown: the employee details view for a user, the publication view
// for news (with its preview image) and articles. The view fetches the result itself; `loaded`
// turns true when its first answer is there, and until then the search screen stays as it was.
// Inputs: kind, resultId, path (the opening request). Output: closed() from "Назад".
Item {
    id: root

    property string kind
    property string resultId
    property string path
    readonly property bool loaded: view.item ? view.item.loaded : false

    signal closed

    Loader {
        id: view
        anchors.fill: parent
        active: root.path !== ""
        sourceComponent: root.kind === "user" ? employee : publication
    }
    Component {
        id: employee
        EmployeeResultView {
            path: root.path
            onClosed: root.closed()
        }
    }
    Component {
        id: publication
        PublicationResultView {
            path: root.path
            withPreview: root.kind === "news"
            onClosed: root.closed()
        }
    }
}
