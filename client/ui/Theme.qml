pragma Singleton
import QtQuick

// The one dark look of the client: palette by role, the text-size scale with its line heights,
// the weights and the shared timings. Screens name these constants instead of writing colours
// or sizes of their own.
//
//   Text { color: Theme.textSecondary; font.pixelSize: Theme.textSm; font.weight: Theme.medium }
//   Rectangle { gradient: Theme.accentGradient }     // horizontal #617CF1 → #9684F3
QtObject {
    // Palette.
    readonly property color pageBackground: "#060813"
    readonly property color sidebarBackground: "#030511"
    readonly property color panel: "#0C111F"             // panels, cards, dialogs, notifications
    readonly property color panelBorder: "#2B3248"       // panel borders and dividers, 1 px
    readonly property color smallButtonBorder: "#2B3247"
    readonly property color inputBackground: "#0E1422"
    readonly property color inputBorder: "#151A29"       // also other quiet surfaces
    readonly property color quietSurface: "#151A29"
    readonly property color textSecondary: "#8F8F8F"     // also placeholders and idle icons
    readonly property color textPrimary: "#FFFFFF"       // also hovered icons
    readonly property color accentStart: "#617CF1"
    readonly property color accentEnd: "#9684F3"
    readonly property color focus: "#617CF1"
    readonly property color error: "#C95055"             // also the required mark
    readonly property color success: "#08B363"
    readonly property color sidebarHover: "#111629"
    readonly property color fieldIconHover: "#171E32"
    readonly property color badgeText: "#193CB8"
    readonly property color badgeBackground: "#DBEAFE"
    readonly property color infoAccent: "#50A2FF"
    readonly property color infoBackground: "#0F1C36"
    readonly property color overlay: Qt.rgba(0, 0, 0, 0.75)
    readonly property color glowStart: Qt.rgba(97 / 255, 124 / 255, 241 / 255, 0.4)
    readonly property color glowEnd: Qt.rgba(150 / 255, 132 / 255, 243 / 255, 0.4)

    // The accent gradient, left to right. Assign it to a Rectangle's gradient.
    readonly property Gradient accentGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#617CF1" }
        GradientStop { position: 1; color: "#9684F3" }
    }

    // Typeface and weights.
    readonly property string fontFamily: "Roboto"
    readonly property int regular: Font.Normal
    readonly property int medium: Font.Medium
    readonly property int semibold: Font.DemiBold
    readonly property int bold: Font.Bold

    // Text sizes and the line height each one takes.
    readonly property int textXs: 12
    readonly property int textSm: 14
    readonly property int textBase: 16
    readonly property int textLg: 18
    readonly property int textXl: 20
    readonly property int text2xl: 24
    readonly property int text3xl: 30
    readonly property int text4xl: 36
    readonly property int lineXs: 16
    readonly property int lineSm: 20
    readonly property int lineBase: 24
    readonly property int lineLg: 28
    readonly property int lineXl: 28
    readonly property int line2xl: 32
    readonly property int line3xl: 36
    readonly property int line4xl: 40
    // Sizes outside the scale (13, 15, 17 px) keep a line height of 1.5.
    function lineHeight(pixelSize) {
        switch (pixelSize) {
        case textXs: return lineXs
        case textSm: return lineSm
        case textBase: return lineBase
        case textLg: return lineLg
        case textXl: return lineXl
        case text2xl: return line2xl
        case text3xl: return line3xl
        case text4xl: return line4xl
        default: return Math.round(pixelSize * 1.5)
        }
    }

    // Every hover, colour and glow change takes this long.
    readonly property int transitionMs: 300
    readonly property real disabledOpacity: 0.6
}
