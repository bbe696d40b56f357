import QtQuick
import Veltan.Ui

// The directory's cards in 3 equal columns with 20 px gaps, scrolling without a scroll bar. Only
// the cards in sight are created. Wheel, touchpad and, while it has the focus, the arrow, Page
// Up / Page Down, Home and End keys scroll it; Tab goes on into the cards' buttons.
// Input: model (EmployeeCardsModel), actionsColumn. Outputs: detailsClicked(id), editClicked(id),
// deleteClicked(id).
Item {
    id: root

    property alias model: view.model
    property bool actionsColumn: false
    readonly property int gap: 20
    readonly property int cardHeight: 194
    readonly property alias view: view

    signal detailsClicked(string id)
    signal editClicked(string id)
    signal deleteClicked(string id)

    ScrollGrid {
        id: view
        objectName: "cardsView"

        // The view reaches into the gap beyond the last column, where its bar lies.
        cellsBox: root
        width: parent.width + root.gap
        height: parent.height
        columns: 3
        gap: root.gap
        cellContentHeight: root.cardHeight
        Accessible.name: "Сотрудники"

        delegate: Item {
            id: cell

            required property string employeeId
            required property string fullName
            required property string position
            required property string initial
            required property string department
            required property string email
            required property string phone
            required property bool canEdit
            required property bool canDelete

            width: view.cellWidth
            height: view.cellHeight

            EmployeeCard {
                width: cell.width - root.gap
                height: root.cardHeight
                employeeId: cell.employeeId
                fullName: cell.fullName
                position: cell.position
                initial: cell.initial
                department: cell.department
                email: cell.email
                phone: cell.phone
                canEdit: cell.canEdit
                canDelete: cell.canDelete
                actionsColumn: root.actionsColumn
                onDetailsClicked: root.detailsClicked(cell.employeeId)
                onEditClicked: root.editClicked(cell.employeeId)
                onDeleteClicked: root.deleteClicked(cell.employeeId)
            }
        }
    }
}
