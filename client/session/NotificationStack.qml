import QtQuick

// Placeholder until the notification cards are drawn.
Item {
}
