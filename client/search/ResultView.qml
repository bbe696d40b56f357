import QtQuick
import Veltan.People
import Veltan.Publications

// Where an opened result is shown: the employee details view (no edit, no delete) for a user,
// the publication view for news (with its preview image) and articles. The view fetches the
// result itself; `loaded` turns true when its first answer is there, and until then the search
// screen stays as it was.
// Input: opened ({kind, id, path, attempt} of GlobalSearch: one value, so the view of one kind is
// never built with the id of another result). A new attempt builds the view again, which sends
// its request again. Output: closed() from "Назад".
Item {
    id: root

    property var opened: ({})
    // The view of the result now shown; its id and kind are given once, at creation, so a view
    // on its way out never follows the next result's values.
    property Item shown: null
    readonly property bool loaded: shown ? shown.loaded : false

    signal closed

    onOpenedChanged: {
        if (shown) {
            shown.visible = false
            shown.destroy()
            shown = null
        }
        const result = root.opened
        if (!result || !result.path)
            return
        shown = result.kind === "user"
                ? employee.createObject(root, {"employeeId": result.id})
                : publication.createObject(root, {"news": result.kind === "news",
                                                  "publicationId": result.id})
    }

    Component {
        id: employee
        EmployeeByIdView {
            anchors.fill: parent
            onClosed: root.closed()
        }
    }
    Component {
        id: publication
        PublicationByIdView {
            anchors.fill: parent
            onClosed: root.closed()
        }
    }
}
