/*
 * Maps a key press to an editor action by scanning a constant table and returning the action of
 * the first row whose key and three modifier conditions all fit. It holds no state and runs
 * nothing itself: the caller gets an Action, or nothing when the press is not a shortcut. Every
 * row requires Ctrl or Shift, so a key pressed without modifiers is never taken.
 */
#include "EditorKeys.h"

#include "EditorToolbar.h"

#include <Qt>
#include <array>

namespace veltan::publications {

namespace EditorKeys {

namespace {

using Command = EditorToolbar::Command;
using Kind = Action::Kind;

// Whether a modifier must be held, must not be, or does not matter.
enum class Held { Yes, No, Either };

// One row of the table. Rows sharing a key differ in a modifier, as Z does with Shift, so no press
// fits two rows; an `Either` added beside such a row would make table order matter.
struct Shortcut {
    int key;
    Held ctrl;
    Held alt;
    Held shift;
    Action action;
};

// The toolbar command travels as a plain int, because Action's value also carries heading levels;
// `kind` tells which of the two it is.
constexpr Action command(Command command) {
    return {Kind::Command, int(command)};
}

// Level 0 is the way back to a paragraph, so Ctrl+Alt+0 gives {Heading, 0} and Ctrl+Alt+2 gives
// {Heading, 2}.
constexpr Action heading(int level) {
    return {Kind::Heading, level};
}

// Ctrl+Shift+S and Ctrl+Shift+X both strike through: Ctrl+X alone cuts. Letters are matched with
// Shift either way where nothing else is bound to the shifted key.
constexpr std::array kShortcuts = {
    Shortcut{Qt::Key_Z, Held::Yes, Held::No, Held::No, command(Command::Undo)},
    Shortcut{Qt::Key_Z, Held::Yes, Held::No, Held::Yes, command(Command::Redo)},
    Shortcut{Qt::Key_Y, Held::Yes, Held::No, Held::Either, command(Command::Redo)},
    Shortcut{Qt::Key_V, Held::Yes, Held::No, Held::Either, Action{Kind::Paste}},
    Shortcut{Qt::Key_Insert, Held::No, Held::Either, Held::Yes, Action{Kind::Paste}},
    Shortcut{Qt::Key_B, Held::Yes, Held::No, Held::No, command(Command::Bold)},
    Shortcut{Qt::Key_B, Held::Yes, Held::No, Held::Yes, command(Command::Quote)},
    Shortcut{Qt::Key_I, Held::Yes, Held::No, Held::Either, command(Command::Italic)},
    Shortcut{Qt::Key_U, Held::Yes, Held::No, Held::Either, command(Command::Underline)},
    Shortcut{Qt::Key_E, Held::Yes, Held::No, Held::No, Action{Kind::InlineCode}},
    Shortcut{Qt::Key_E, Held::Yes, Held::No, Held::Yes, command(Command::AlignCenter)},
    Shortcut{Qt::Key_S, Held::Yes, Held::No, Held::Yes, command(Command::Strike)},
    Shortcut{Qt::Key_X, Held::Yes, Held::No, Held::Yes, command(Command::Strike)},
    Shortcut{Qt::Key_L, Held::Yes, Held::No, Held::Yes, command(Command::AlignLeft)},
    Shortcut{Qt::Key_R, Held::Yes, Held::No, Held::Yes, command(Command::AlignRight)},
    Shortcut{Qt::Key_J, Held::Yes, Held::No, Held::Yes, Action{Kind::Justify}},
    Shortcut{Qt::Key_7, Held::Yes, Held::No, Held::Yes, command(Command::NumberedList)},
    Shortcut{Qt::Key_Ampersand, Held::Yes, Held::No, Held::Yes, command(Command::NumberedList)},
    Shortcut{Qt::Key_8, Held::Yes, Held::No, Held::Yes, command(Command::BulletList)},
    Shortcut{Qt::Key_Asterisk, Held::Yes, Held::No, Held::Yes, command(Command::BulletList)},
    Shortcut{Qt::Key_0, Held::Yes, Held::Yes, Held::Either, heading(0)},
    Shortcut{Qt::Key_1, Held::Yes, Held::Yes, Held::Either, heading(1)},
    Shortcut{Qt::Key_2, Held::Yes, Held::Yes, Held::Either, heading(2)},
    Shortcut{Qt::Key_3, Held::Yes, Held::Yes, Held::Either, heading(3)},
    Shortcut{Qt::Key_4, Held::Yes, Held::Yes, Held::Either, heading(4)},
    Shortcut{Qt::Key_5, Held::Yes, Held::Yes, Held::Either, heading(5)},
    Shortcut{Qt::Key_6, Held::Yes, Held::Yes, Held::Either, heading(6)},
    Shortcut{Qt::Key_C, Held::Yes, Held::Yes, Held::Either, command(Command::CodeBlock)},
};

// `Either` accepts both states; otherwise the wanted state must equal the held one. For
// Ctrl+Shift+Z the Undo row fails, since `No` meets a held Shift, and the Redo row fits.
bool matches(Held wanted, bool held) {
    return wanted == Held::Either || (wanted == Held::Yes) == held;
}

} // namespace

std::optional<Action> shortcut(int key, int modifiers) {
    for (const Shortcut& each : kShortcuts) {
        // Each masked flag turns into a bool, non-zero meaning held. Other modifiers are not
        // looked at, so the keypad flag does not stop Ctrl+Alt+1 from matching.
        if (each.key == key && matches(each.ctrl, modifiers & Qt::ControlModifier) &&
            matches(each.alt, modifiers & Qt::AltModifier) &&
            matches(each.shift, modifiers & Qt::ShiftModifier)) {
            return each.action;
        }
    }
    return std::nullopt;
}

} // namespace EditorKeys

} // namespace veltan::publications
