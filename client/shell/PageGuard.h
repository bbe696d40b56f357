#pragma once

#include <QObject>
#include <functional>

namespace veltan::shell {

// Switches off browser habits for the whole window: the right-click menu (a hint is shown
// instead) and the find shortcut. Installed once on the application with the window frame.
// An item that shows a menu of its own (the "Копировать" of the publication view) sets the
// property `ownMenuProperty` to true; a right click on it or on anything inside it goes through.
class PageGuard : public QObject {
    Q_OBJECT

public:
    using Hint = std::function<void(const QString&)>;

    static constexpr const char* ownMenuProperty = "veltanOwnsContextMenu";

    explicit PageGuard(Hint showHint, QObject* parent = nullptr);

    static QString shortcutHint();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Hint m_showHint;
    bool m_rightPassed = false; // the last right press went to an item with its own menu
};

} // namespace veltan::shell
