import QtQuick
import Veltan.People
import Veltan.Publications

// Where an opened result is shown: the employee details view (no edit, no delete) for a user,
// the publication view for news (with its preview image) and articles. The view fetches the
// result itself; `loaded` turns true when its first answer is there, and until then the search
// screen stays as it was.
// Inputs: kind, resultId, path (the opening request; "" when nothing is opened).
// Output: closed() from "Назад".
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
        EmployeeByIdView {
            employeeId: root.resultId
            onClosed: root.closed()
        }
    }
    Component {
        id: publication
        PublicationByIdView {
            news: root.kind === "news"
            publicationId: root.resultId
            onClosed: root.closed()
        }
    }
}
