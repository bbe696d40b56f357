#pragma once

#include <optional>

namespace veltan::publications {

// The editor's keyboard shortcuts, as one table: which key with which modifiers runs what.
namespace EditorKeys {

// What a shortcut does: a toolbar command, or one the toolbar has no button for.
struct Action {
    enum class Kind { Command, Paste, InlineCode, Justify, Heading };
    Kind kind = Kind::Command;
    int value = 0; // the EditorToolbar::Command, or the heading's level (0: a paragraph again)

    friend bool operator==(const Action&, const Action&) = default;
};

// The shortcut of `key` (Qt::Key) pressed with `modifiers` (Qt::KeyboardModifiers), or nothing:
// the key is then typing, a key of the editing area, or the text item's own (Ctrl+X, Ctrl+C).
std::optional<Action> shortcut(int key, int modifiers);

} // namespace EditorKeys

} // namespace veltan::publications
