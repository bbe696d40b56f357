#pragma once

#include "KeyedListModel.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// One entry of GET /employees as the department form uses it.
struct EmployeeOption {
    QString entryId; // the profile `id`: the entry's identity in the list
    QString userId;  // `user.id`: what is stored as head or member and sent to the portal
    QString fullName;
    QString position;
    bool operator==(const EmployeeOption&) const = default;
};

// The answer of GET /employees, in its order; entries that are no objects are left out, missing
// texts are empty.
QList<EmployeeOption> employeeOptionsFromJson(const QJsonValue& answer);

// The options of one picker list, each marked when it is chosen.
class EmployeeOptionsModel : public KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        UserIdRole = Qt::UserRole + 1,
        FullNameRole,
        PositionRole,
        InitialRole,
        ChosenRole,
    };

    struct Row {
        EmployeeOption option;
        bool chosen = false;
        bool operator==(const Row&) const = default;
    };

    using KeyedListModel::KeyedListModel;

    void fill(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
