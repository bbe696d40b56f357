import QtQuick

// Placeholder until the workspace frame exists.
Item {
}
