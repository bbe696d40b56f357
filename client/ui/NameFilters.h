#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace veltan::ui {

// One entry of a chooser's filter list, as callers write it: "Изображения (*.png *.jpg)" gives
// the label "Изображения" and the patterns *.png and *.jpg; a text without parentheses is one
// pattern list of its own ("*.txt *.pdf"). A filter without patterns lets every file through.
struct NameFilter {
    QString label;
    QStringList patterns;

    bool operator==(const NameFilter&) const = default;
};

QList<NameFilter> parseNameFilters(const QStringList& filters);

// True when `fileName` matches one of the patterns (letter case aside); always with none.
bool matchesNameFilter(const NameFilter& filter, const QString& fileName);

} // namespace veltan::ui
