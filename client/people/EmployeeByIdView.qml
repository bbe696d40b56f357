import QtQuick
import Veltan.Session
import Veltan.People

// The details view of an employee fetched by profile id (GET /employees/{id}), for screens that
// only know the id, such as search results. There is no edit or delete action: only "Назад",
// the business card and its QR code. Until the record arrives (or when it cannot be had) the
// area stays empty.
// Input: employeeId. Output: closed().
//
//   EmployeeByIdView { employeeId: result.id; onClosed: screen.closeResult() }
Item {
    id: root

    property string employeeId
    readonly property bool loaded: person.hasRecord

    signal closed

    EmployeeDetails {
        id: person
        recordId: root.employeeId
        viewerRole: Session.role
        viewerId: Session.id
    }
    EmployeeDetailsView {
        anchors.fill: parent
        visible: person.hasRecord
        details: person
        onClosed: root.closed()
    }
}
