import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.Session
import Veltan.Publications

// The editor form of a news item (news: true) or an article, in place of the screen's list.
// Inputs: news, initial (the entry being edited, an empty one for a new publication; read when
// the form opens).
// Outputs: saved(publication) then closed() after a save; closed() alone from "Назад" and
// "Отменить", after the window's question when the form holds changes.
FormPage {
    id: root

    property bool news: true
    property publicationEntry initial
    readonly property alias form: form

    signal saved(publicationEntry publication)

    PublicationForm {
        id: form
        news: root.news
        initial: root.initial
        viewerRole: Session.role
        viewerName: Session.fullName
        onSaved: publication => root.saved(publication)
        onClosed: root.closed()
    }

    saveText: form.editing ? "Сохранить" : "Опубликовать"
    canSave: form.canSave
    modified: form.modified
    busy: form.busy
    onSaveClicked: form.save()

    RowLayout {
        anchors.fill: parent
        spacing: 20

        PublicationContentPanel {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true
            form: form
            news: root.news
            initial: root.initial
        }

        ColumnLayout {
            Layout.fillWidth: false
            Layout.minimumWidth: 270
            Layout.preferredWidth: 270
            Layout.alignment: Qt.AlignTop
            spacing: 20

            PublicationSettingsPanel {
                Layout.fillWidth: true
                form: form
            }
            PublicationPreviewPanel {
                visible: root.news
                Layout.fillWidth: true
                form: form
            }
            PublicationInfoPanel {
                Layout.fillWidth: true
                form: form
            }
        }
    }

    Component.onCompleted: content.focusTitle()
}
