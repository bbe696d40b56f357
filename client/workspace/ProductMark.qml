import QtQuick
import Veltan.Ui

// The product's mark and name: a 32 px accent square bearing a white "V", and "CRM Вельтан" in
// bold 18 px gradient letters, 10 px apart.
Row {
    spacing: 10

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 10
        gradient: Theme.accentGradient

        ThemeText {
            anchors.centerIn: parent
            text: "V"
            font.pixelSize: Theme.textXl
            font.weight: Theme.semibold
        }
    }
    GradientText {
        anchors.verticalCenter: parent.verticalCenter
        text: "CRM Вельтан"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textLg
        font.weight: Theme.bold
    }
}
