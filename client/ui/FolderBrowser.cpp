/*
 * Lists one folder for a file chooser and keeps which rows are chosen, as a flat model for QML.
 * Opening a folder, going up and changing the filter all end in reload, which rebuilds the rows
 * under a model reset and drops the old choice. Clicks and keys meet in choose, whose changes
 * reach the views through setCurrent and choiceRowsChanged. m_current is the keyboard row and
 * m_anchor the fixed end of a Shift run; both are row numbers, -1 for none, and hold until the
 * next reload.
 */
#include "FolderBrowser.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace veltan::ui {

namespace {

const QString allFilesLabel = QStringLiteral("Все файлы");

// Shared by the browsers of this process; it starts empty and is lost when the program ends.
QString& lastFolder() {
    static QString folder;
    return folder;
}

bool extends(int modifiers, Qt::KeyboardModifier modifier) {
    return (modifiers & modifier) != 0;
}

} // namespace

FolderBrowser::FolderBrowser(QObject* parent) : QAbstractListModel(parent) {
    fillFilterOptions();
}

QString FolderBrowser::startFolder() {
    const QString last = lastFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void FolderBrowser::rememberFolder(const QString& folder) {
    lastFolder() = folder;
}

bool FolderBrowser::canGoUp() const {
    // Before the first open m_folder is empty, and QDir would take that as the current directory.
    return !m_folder.isEmpty() && !QDir(m_folder).isRoot();
}

void FolderBrowser::setMultiple(bool multiple) {
    if (m_multiple != multiple) {
        m_multiple = multiple;
        emit multipleChanged();
        // Leaving multiple mode with several rows chosen keeps just the keyboard row, even if Ctrl
        // had left it unchosen.
        if (!multiple && chosenCount() > 1) {
            chooseOnly(m_current);
        }
    }
}

void FolderBrowser::setNameFilters(const QStringList& filters) {
    if (m_nameFilters == filters) {
        return;
    }
    m_nameFilters = filters;
    m_filters = parseNameFilters(filters);
    // The old index may not fit the new list, and reload reads the filter through it, so it is
    // reset first.
    m_filterIndex = 0;
    fillFilterOptions();
    emit filtersChanged();
    reload();
}

void FolderBrowser::fillFilterOptions() {
    QList<Choice> options;
    for (qsizetype i = 0; i <= m_filters.size(); ++i) {
        options.append(
            {QString::number(i), i < m_filters.size() ? m_filters[i].label : allFilesLabel});
    }
    m_filterOptions.fill(std::move(options));
}

void FolderBrowser::setFilterIndex(int index) {
    // The size itself is a valid index and means all files: with two filters, 7 becomes 2.
    index = std::clamp(index, 0, int(m_filters.size()));
    if (m_filterIndex != index) {
        m_filterIndex = index;
        emit filtersChanged();
        reload();
    }
}

QString FolderBrowser::filterLabel() const {
    return m_filterIndex < m_filters.size() ? m_filters[m_filterIndex].label : allFilesLabel;
}

NameFilter FolderBrowser::activeFilter() const {
    return m_filterIndex < m_filters.size() ? m_filters[m_filterIndex] : NameFilter{};
}

int FolderBrowser::chosenCount() const {
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [](const Entry& entry) { return entry.chosen; }));
}

bool FolderBrowser::open(const QString& path) {
    const QFileInfo info(path);
    QString chooseName;
    QString folder = info.absoluteFilePath();
    // For /home/a/x.png the folder is /home/a and x.png is to be chosen; if the filter leaves that
    // file out, no row is chosen.
    if (info.isFile()) {
        chooseName = info.fileName();
        folder = info.absolutePath();
    }
    // A path that leads to no folder leaves the present list as it was; an unreadable folder is
    // still switched to, though the result is false.
    if (!QFileInfo(folder).isDir()) {
        return false;
    }
    m_folder = QDir::cleanPath(folder);
    reload(chooseName);
    return !m_unreadable;
}

bool FolderBrowser::goUp() {
    if (!canGoUp()) {
        return false;
    }
    QDir up(m_folder);
    // Taken before cdUp, so that the parent's list opens with the folder just left chosen and
    // under the keyboard.
    const QString left = up.dirName();
    up.cdUp();
    m_folder = up.absolutePath();
    reload(left);
    return true;
}

void FolderBrowser::goHome() {
    open(QDir::homePath());
}

void FolderBrowser::reload(const QString& chooseName) {
    if (m_folder.isEmpty()) {
        return;
    }
    beginResetModel();
    m_entries.clear();
    const QDir dir(m_folder);
    m_unreadable = !dir.isReadable();
    const NameFilter filter = activeFilter();
    QList<Entry> folders;
    QList<Entry> files;
    // Hidden entries stay out because QDir::Hidden is not asked for. Folders skip the name filter,
    // so one can still walk through them.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Readable)) {
        if (info.isDir()) {
            folders.append({info.fileName(), true, false});
        } else if (matchesNameFilter(filter, info.fileName())) {
            files.append({info.fileName(), false, false});
        }
    }
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    // Digits compare as numbers, so 2.png comes before 10.png.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto byName = [&collator](const Entry& a, const Entry& b) {
        return collator.compare(a.name, b.name) < 0;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    m_entries = folders + files;
    m_current = -1;
    m_anchor = -1;
    // Set before the reset ends, so views read finished rows; with the anchor set too, a Shift
    // click can extend from this row.
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (!chooseName.isEmpty() && m_entries[row].name == chooseName) {
            m_entries[row].chosen = true;
            m_current = m_anchor = int(row);
        }
    }
    endResetModel();
    emit folderChanged();
    emit choiceChanged();
}

void FolderBrowser::choose(int row, int modifiers) {
    if (row < 0 || row >= m_entries.size()) {
        return;
    }
    // Shift leaves the anchor in place: from anchor 2, row 5 chooses 2 to 5, and a following Shift
    // to row 0 chooses 0 to 2. Without an anchor the cases below apply.
    if (m_multiple && extends(modifiers, Qt::ShiftModifier) && m_anchor >= 0) {
        chooseRun(m_anchor, row);
        setCurrent(row);
    } else if (m_multiple && extends(modifiers, Qt::ControlModifier)) {
        m_entries[row].chosen = !m_entries[row].chosen;
        m_anchor = row;
        setCurrent(row);
        choiceRowsChanged();
    } else {
        m_anchor = row;
        setCurrent(row);
        chooseOnly(row);
    }
}

void FolderBrowser::move(int delta, int modifiers) {
    // std::clamp needs a low bound not above the high one, which an empty list would break.
    if (m_entries.isEmpty()) {
        return;
    }
    // With no keyboard row yet, down starts above the first row and up below the last.
    const int from = m_current >= 0 ? m_current : delta > 0 ? -1 : int(m_entries.size());
    const int row = std::clamp(from + delta, 0, int(m_entries.size()) - 1);
    // Ctrl alone moves the keyboard row and leaves choice and anchor; with Shift held too, Ctrl is
    // dropped and the run is drawn anew.
    if (m_multiple && extends(modifiers, Qt::ControlModifier) &&
        !extends(modifiers, Qt::ShiftModifier)) {
        setCurrent(row);
        return;
    }
    choose(row, modifiers & Qt::ShiftModifier);
}

void FolderBrowser::toggleCurrent(int modifiers) {
    if (m_current < 0) {
        return;
    }
    choose(m_current, modifiers & Qt::ControlModifier);
}

bool FolderBrowser::activate(int row) {
    if (row < 0) {
        const int chosen = chosenCount();
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            // open replaces m_entries, so the loop must end here. Several chosen folders open
            // nothing.
            if (m_entries[i].chosen && m_entries[i].folder && chosen == 1) {
                open(QDir(m_folder).filePath(m_entries[i].name));
                return false;
            }
        }
        return std::any_of(m_entries.cbegin(), m_entries.cend(),
                           [](const Entry& entry) { return entry.chosen && !entry.folder; });
    }
    if (row >= m_entries.size()) {
        return false;
    }
    if (m_entries[row].folder) {
        open(QDir(m_folder).filePath(m_entries[row].name));
        return false;
    }
    // A file already chosen leaves the choice alone, so Enter on one of several takes them all.
    if (!m_entries[row].chosen) {
        choose(row, Qt::NoModifier);
    }
    return true;
}

QList<QUrl> FolderBrowser::takeChoice() {
    QList<QUrl> files;
    const QDir dir(m_folder);
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.chosen && !entry.folder) {
            files.append(QUrl::fromLocalFile(dir.filePath(entry.name)));
        }
    }
    if (!files.isEmpty()) {
        rememberFolder(m_folder);
    }
    return files;
}

void FolderBrowser::chooseOnly(int row) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Row -1 matches nothing and so clears the choice.
        m_entries[i].chosen = i == row;
    }
    choiceRowsChanged();
}

void FolderBrowser::chooseRun(int from, int to) {
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        m_entries[i].chosen = i >= low && i <= high;
    }
    choiceRowsChanged();
}

void FolderBrowser::setCurrent(int row) {
    if (m_current != row) {
        // m_current changes before the signals, because data compares against it when views ask
        // again. The old row is announced too, unless it was -1.
        const int was = std::exchange(m_current, row);
        for (const int changed : {was, row}) {
            if (changed >= 0 && changed < m_entries.size()) {
                emit dataChanged(index(changed), index(changed), {CurrentRole});
            }
        }
        emit choiceChanged();
    }
}

void FolderBrowser::choiceRowsChanged() {
    if (!m_entries.isEmpty()) {
        emit dataChanged(index(0), index(int(m_entries.size()) - 1), {ChosenRole});
    }
    emit choiceChanged();
}

int FolderBrowser::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant FolderBrowser::data(const QModelIndex& index, int role) const {
    // An index that is invalid, out of range or of another model gives an empty value instead of a
    // read past m_entries.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case NameRole:
        return entry.name;
    case IsFolderRole:
        return entry.folder;
    case ChosenRole:
        return entry.chosen;
    case CurrentRole:
        return index.row() == m_current;
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderBrowser::roleNames() const {
    return {{NameRole, "name"},
            {IsFolderRole, "isFolder"},
            {ChosenRole, "chosen"},
            {CurrentRole, "current"}};
}

} // namespace veltan::ui
