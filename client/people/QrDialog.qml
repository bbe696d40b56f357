import QtQuick
import QtQuick.Layouts
import Veltan.Ui
import Veltan.People

// "QR-код визитки": the business card as a QR code, 185 × 185 px, white modules on #0E1422, in a
// box whose padding is the quiet zone. A card too long for any QR version gets a message
// instead. Inputs: shown, cardText. Output: closeRequested().
PeopleDialog {
    id: root

    property string cardText

    title: "QR-код визитки"
    iconName: "qr-code"

    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 15

        Rectangle {
            objectName: "qrBox"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 185 + 30 + 2
            implicitHeight: 185 + 30 + 2
            radius: 10
            color: Theme.inputBackground
            border.width: 1
            border.color: Theme.inputBorder

            QrCodeItem {
                id: code
                objectName: "qrCode"
                x: 16
                y: 16
                width: 185
                height: 185
                payload: root.cardText
                darkColor: "#fff"
                lightColor: Theme.inputBackground
                Accessible.role: Accessible.Graphic
                Accessible.name: "QR-код визитки"
            }
            ThemeText {
                objectName: "qrTooLong"
                anchors.fill: parent
                anchors.margins: 16
                visible: !code.valid
                text: "Визитка слишком длинная для QR-кода. Сохраните её файлом."
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        ThemeText {
            Layout.alignment: Qt.AlignHCenter
            text: "Отсканируйте QR-код ниже, чтобы добавить контакт"
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
