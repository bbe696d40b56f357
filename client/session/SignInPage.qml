import QtQuick

// Placeholder until the sign-in form exists.
Item {
    Text {
        anchors.centerIn: parent
        text: "Вход в систему"
        color: "#FFFFFF"
    }
}
