/*
 * Turns a list of publications into the positions to show, in two stages. setEntries does the
 * costly work once: it lower-cases the texts, parses the dates and sorts the positions. ordered
 * then only filters that stored sequence and changes nothing, so it can run per keystroke. Its
 * positions refer to the list last given to setEntries, which must be called again whenever that
 * list changes.
 */
#include "PublicationOrdering.h"

#include "PortalDateTime.h"

#include <algorithm>

using namespace veltan::ui;

namespace veltan::publications {

QString simpleLowerCase(const QString& text) {
    QString lower;
    lower.reserve(text.size());
    // Works on whole code points, since half of a surrogate pair has no lower case of its own.
    // U+10400 becomes U+10428 and is written back as two units.
    for (const char32_t letter : text.toUcs4()) {
        // Qt leaves İ alone because its full lower case is two letters; its simple one is i.
        const char32_t mapped = letter == 0x130 ? U'i' : QChar::toLower(letter);
        if (QChar::requiresSurrogates(mapped)) {
            lower.append(QChar(QChar::highSurrogate(mapped)));
            lower.append(QChar(QChar::lowSurrogate(mapped)));
        } else {
            lower.append(QChar(char16_t(mapped)));
        }
    }
    return lower;
}

void PublicationOrdering::setEntries(const QList<PublicationEntry>& entries) {
    m_prepared.clear();
    m_prepared.reserve(entries.size());
    for (const PublicationEntry& entry : entries) {
        Prepared prepared;
        prepared.title = simpleLowerCase(entry.title);
        prepared.text = simpleLowerCase(entry.text);
        for (const QString& tag : entry.tags) {
            prepared.tags.append(simpleLowerCase(tag));
        }
        prepared.category = entry.category;
        prepared.pinned = entry.pinned;
        // An unreadable date leaves moment at 0, which is also a real time in 1970; the dated flag
        // tells them apart.
        if (const auto moment = parsePortalDateTime(entry.date, m_zone)) {
            prepared.dated = true;
            prepared.moment = moment->toMSecsSinceEpoch();
        }
        m_prepared.append(std::move(prepared));
    }
    m_sorted.resize(m_prepared.size());
    for (qsizetype i = 0; i < m_sorted.size(); ++i) {
        m_sorted[i] = i;
    }
    // For 0: unpinned, 10 May; 1: pinned, undated; 2: unpinned, 12 May; 3: pinned, 1 May, the
    // result is 3, 1, 2, 0. Ties compare false both ways, and the stable sort then keeps list
    // order.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](qsizetype a, qsizetype b) {
        const Prepared& left = m_prepared[a];
        const Prepared& right = m_prepared[b];
        if (left.pinned != right.pinned) {
            return left.pinned;
        }
        if (left.dated != right.dated) {
            return left.dated;
        }
        return left.dated && left.moment > right.moment;
    });
}

QList<qsizetype> PublicationOrdering::ordered(const QString& category,
                                              const QString& search) const {
    const bool byCategory = category != u"all";
    // Trimming only decides whether to search; the needle keeps its spaces, so " cat" finds "my
    // cat" but not "cat news".
    const bool bySearch = !search.trimmed().isEmpty();
    const QString needle = simpleLowerCase(search);
    QList<qsizetype> shown;
    shown.reserve(m_sorted.size());
    for (const qsizetype position : m_sorted) {
        const Prepared& entry = m_prepared[position];
        // The emptiness test matters for an empty filter, which every string contains: entries
        // without a category are still dropped.
        if (byCategory && (entry.category.isEmpty() || !entry.category.contains(category))) {
            continue;
        }
        // Tags are tested one by one, so a match cannot span two of them.
        if (bySearch && !entry.title.contains(needle) && !entry.text.contains(needle) &&
            std::none_of(entry.tags.begin(), entry.tags.end(),
                         [&](const QString& tag) { return tag.contains(needle); })) {
            continue;
        }
        shown.append(position);
    }
    return shown;
}

} // namespace veltan::publications
