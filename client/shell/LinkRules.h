#pragma once

#include <QString>
#include <Qt>

// Decides what a click on a link in portal content does. Web links always go to the system
// browser; mail and phone links only when they ask for a new window or Ctrl/Shift is held.
namespace veltan::shell {

enum class LinkAction { LeaveAlone, OpenExternally };

struct LinkClick {
    QString href;   // exactly as written in the content
    QString target; // the link's target window, e.g. "_blank"
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

LinkAction decideLinkAction(const LinkClick& click);

} // namespace veltan::shell
