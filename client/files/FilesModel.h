#pragma once

#include "DateFormats.h"
#include "FileRecord.h"
#include "KeyedListModel.h"

namespace veltan::files {

// The rows of the files table that pass the filters, as the view reads them. Texts are worked out
// only for the rows a view asks for. At most one row has its menu open.
class FilesModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        FileIdRole = Qt::UserRole + 1,
        TitleRole,
        ExtensionRole,
        SizeTextRole,
        UploaderRole,
        DateRole,
        MenuOpenRole,
        LastRole, // no rule after the last row
    };

    explicit FilesModel(QObject* parent = nullptr);

    void fill(QList<FileRecord> rows);
    void setSessionUserId(const QString& id);
    // Opens the menu of the row of this file (closing any other), or closes all with "".
    void setOpenMenu(const QString& fileId);
    QString openMenu() const { return m_openMenu; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rowsOfFileChanged(const QString& fileId, int role);

    veltan::ui::DateFormats m_dates;
    QList<FileRecord> m_rows;
    QString m_sessionUserId;
    QString m_openMenu;
};

} // namespace veltan::files
