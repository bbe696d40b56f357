#pragma once

#include "MemberRowsModel.h"
#include "PendingDeletion.h"
#include "Role.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class ApiClientCache;
class Session;
} // namespace veltan::session
namespace veltan::ui {
class Notifications;
}

namespace veltan::org {

class DepartmentForm;
class DepartmentList;
class DepartmentListViewer;

// The organisation structure screen ("companies"): which department is selected and unfolded,
// what the details panel shows of it, what the signed-in user may do, the department form that
// replaces the screen, and deletion. The department list is the workspace's shared one; while
// this object lives the screen counts as showing it.
//
//   OrgStructure { id: screen }
//   ListView { model: screen.departments }   … screen.select(index), screen.selectedIndex …
class OrgStructure : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DepartmentList* departments READ departments CONSTANT)
    // -1 while the list is empty; otherwise the selected (and unfolded) department's row.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectionChanged)
    // The unfolded card's rows (the head first, then at most four members) and its last line.
    Q_PROPERTY(MemberRowsModel* unfoldedRows READ unfoldedRows CONSTANT)
    Q_PROPERTY(QString moreText READ moreText NOTIFY selectionChanged)
    // The details panel.
    Q_PROPERTY(bool hasHead READ hasHead NOTIFY selectionChanged)
    Q_PROPERTY(QString headName READ headName NOTIFY selectionChanged)
    Q_PROPERTY(QString headInitial READ headInitial NOTIFY selectionChanged)
    Q_PROPERTY(QString headEmail READ headEmail NOTIFY selectionChanged)
    // The head's phone, or "Номер не указан".
    Q_PROPERTY(QString headPhone READ headPhone NOTIFY selectionChanged)
    Q_PROPERTY(MemberRowsModel* members READ members CONSTANT)
    // True when the department has no `employees` at all ("В отделе нет сотрудников").
    Q_PROPERTY(bool noMembers READ noMembers NOTIFY selectionChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY permissionsChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)
    // "" (the screen), "create" or "edit" (the department form replaces the screen).
    Q_PROPERTY(QString form READ form NOTIFY formChanged)
    Q_PROPERTY(bool deleteAsked READ deleteAsked NOTIFY deletionChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletionChanged)

public:
    static inline const QString deletedText = QStringLiteral("Отдел удален");
    static inline const QString deleteFailedText = QStringLiteral("Ошибка при удалении отдела");
    static inline const QString addedText = QStringLiteral("Отдел успешно добавлен");
    static inline const QString updatedText = QStringLiteral("Отдел успешно обновлен");
    static inline const QString noPhoneText = QStringLiteral("Номер не указан");

    // In QML the frame's list, session, API client and notifications are used.
    explicit OrgStructure(QObject* parent = nullptr);
    OrgStructure(DepartmentList* list, veltan::session::Session* session,
                 veltan::session::ApiClientCache* clients, veltan::ui::Notifications* notifications,
                 QObject* parent = nullptr);
    ~OrgStructure() override;

    DepartmentList* departments() const { return m_list; }
    int selectedIndex() const;
    QString selectedName() const;
    MemberRowsModel* unfoldedRows() { return &m_unfolded; }
    QString moreText() const { return m_moreText; }
    bool hasHead() const;
    QString headName() const;
    QString headInitial() const;
    QString headEmail() const;
    QString headPhone() const;
    MemberRowsModel* members() { return &m_members; }
    bool noMembers() const;
    bool canAdd() const;
    bool canEdit() const;
    bool canDelete() const;
    QString form() const { return m_form; }
    bool deleteAsked() const { return m_deletion.asked(); }
    bool deleting() const { return m_deletion.deleting(); }

    // Selects and unfolds the department at `row`; the selected one stays as it is.
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void openCreate();
    Q_INVOKABLE void openEdit();
    // Fills a form just shown for the mode of `form`, and hears its saving.
    Q_INVOKABLE void prepareForm(DepartmentForm* form);
    // "Назад" / "Отменить": back to the screen, nothing changed.
    Q_INVOKABLE void closeForm();
    Q_INVOKABLE void askDelete();
    // Does nothing while the deletion runs: the dialog waits for its answer.
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void confirmDelete();

signals:
    void selectionChanged();
    void permissionsChanged();
    void formChanged();
    void deletionChanged();

private:
    const Department* selected() const;
    veltan::session::Role role() const;
    void setSelected(int row);
    void followList();
    void refreshDetails();
    void setForm(const QString& form);
    void formSaved(const Department& saved, bool created, const QString& editedId);
    void finishDelete(bool ok);

    QPointer<DepartmentList> m_list;
    QPointer<veltan::session::Session> m_session;
    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    DepartmentListViewer* m_viewer = nullptr;
    int m_selected = 0;
    MemberRowsModel m_unfolded{this};
    MemberRowsModel m_members{this};
    QString m_moreText;
    QString m_form;
    veltan::ui::PendingDeletion m_deletion{[this] { emit deletionChanged(); }};
};

} // namespace veltan::org
