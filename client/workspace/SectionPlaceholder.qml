import QtQuick

// The screen of a section whose own screen is not built yet: only its header.
SectionScreen {
}
