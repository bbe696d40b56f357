#pragma once

#include "ChoiceModel.h"
#include "NameFilters.h"

#include <QAbstractListModel>
#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// The contents and the choice of the client's own file chooser: one folder's sub-folders (first)
// and the files that pass the chosen filter, each by name in the reading order of the language,
// hidden entries left out; which rows are chosen and which one has the keyboard. Choosing follows
// desktop habits: a click or an arrow key chooses one row, Ctrl adds or removes one, Shift takes
// the run from the last plain choice; with `multiple` off every choice is a single file.
//
//   FolderBrowser { id: browser; multiple: true; nameFilters: ["Изображения (*.png *.jpg)"] }
//   … browser.choose(row, event.modifiers); if (browser.activate(row))
//   accept(browser.chosenFiles())
class FolderBrowser : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(bool multiple READ multiple WRITE setMultiple NOTIFY multipleChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY filtersChanged)
    // The caller's filters and "Все файлы", each coded by its filterIndex.
    Q_PROPERTY(ChoiceModel* filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filtersChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY filtersChanged)
    Q_PROPERTY(int count READ count NOTIFY folderChanged)
    Q_PROPERTY(int current READ current NOTIFY choiceChanged)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY choiceChanged)
    // The folder could not be read (no access, gone): the list is empty and says so.
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY folderChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, ChosenRole, CurrentRole };

    explicit FolderBrowser(QObject* parent = nullptr);

    // Where choosers start: the folder of the last choice in this run of the program, the home
    // folder before any (or when that one is gone).
    static QString startFolder();
    static void rememberFolder(const QString& folder);

    QString folder() const { return m_folder; }
    bool canGoUp() const;
    bool multiple() const { return m_multiple; }
    void setMultiple(bool multiple);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList& filters);
    ChoiceModel* filterOptions() { return &m_filterOptions; }
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index);
    QString filterLabel() const;
    int count() const { return int(m_entries.size()); }
    int current() const { return m_current; }
    int chosenCount() const;
    bool unreadable() const { return m_unreadable; }

    // Shows this folder (a file's path shows its folder with the file chosen); false when it is
    // no folder that can be read.
    Q_INVOKABLE bool open(const QString& path);
    Q_INVOKABLE bool goUp();
    Q_INVOKABLE void goHome();
    // A click on a row with these keyboard modifiers (Qt.ControlModifier, Qt.ShiftModifier).
    Q_INVOKABLE void choose(int row, int modifiers);
    // An arrow key: moves the keyboard row by `delta`, choosing as a click there would (with
    // Ctrl the choice stays as it is).
    Q_INVOKABLE void move(int delta, int modifiers);
    // Space: Ctrl+Space adds or removes the keyboard row, Space alone chooses it.
    Q_INVOKABLE void toggleCurrent(int modifiers);
    // A double click or Enter on a row: a folder opens (false), a file is the choice (true).
    // With row -1, Enter on the choice: a lone chosen folder opens, chosen files are taken.
    Q_INVOKABLE bool activate(int row);
    // The chosen files (never folders), in list order; remembers their folder for next time.
    Q_INVOKABLE QList<QUrl> takeChoice();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void folderChanged();
    void multipleChanged();
    void filtersChanged();
    void choiceChanged();

private:
    struct Entry {
        QString name;
        bool folder = false;
        bool chosen = false;
    };
    void reload(const QString& chooseName = {});
    void chooseOnly(int row);
    void chooseRun(int from, int to);
    void setCurrent(int row);
    void choiceRowsChanged();
    NameFilter activeFilter() const;
    void fillFilterOptions();

    QString m_folder;
    QList<Entry> m_entries;
    QStringList m_nameFilters;
    QList<NameFilter> m_filters;
    ChoiceModel m_filterOptions{this};
    int m_filterIndex = 0;
    bool m_multiple = false;
    bool m_unreadable = false;
    int m_current = -1;
    int m_anchor = -1;
};

} // namespace veltan::ui
