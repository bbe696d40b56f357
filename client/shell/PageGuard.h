#pragma once

#include <QObject>
#include <functional>

// Switches off browser habits for the whole window: the right-click menu (a hint is shown
// instead) and the find shortcut. Installed once on the application with the window frame.
class PageGuard : public QObject {
    Q_OBJECT

public:
    using Hint = std::function<void(const QString&)>;

    explicit PageGuard(Hint showHint, QObject* parent = nullptr);

    static QString shortcutHint();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Hint m_showHint;
};
