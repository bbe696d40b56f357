#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace veltan::publications {

// The editor's toolbar: fourteen buttons in a fixed order, grouped by separators, each with its
// icon, its name for screen readers and whether it is shown active. The editor sets the marks;
// the view only draws the rows and calls the editor with a row's command.
class EditorToolbar : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor owns its toolbar")

public:
    enum class Command {
        Bold,
        Italic,
        Underline,
        Strike,
        BulletList,
        NumberedList,
        AlignLeft,
        AlignCenter,
        AlignRight,
        Image,
        Quote,
        CodeBlock,
        Undo,
        Redo,
    };
    Q_ENUM(Command)

    enum Role {
        CommandRole = Qt::UserRole + 1,
        IconRole,
        LabelRole,
        SeparatorAfterRole,
        ActiveRole
    };

    struct Button {
        Command command;
        QString icon;
        QString label;
        bool separatorAfter = false;
        bool active = false;
    };

    explicit EditorToolbar(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Button>& buttons() const { return m_buttons; }
    bool isActive(Command command) const;
    // Marks exactly the commands in `active` as active; tells the views only about rows that
    // changed.
    void setActive(const QList<Command>& active);

private:
    QList<Button> m_buttons;
};

} // namespace veltan::publications
