#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

class QPainter;
class QTextDocument;

namespace veltan::publications {

// What the stored classes draw around the text, painted behind it from the document layout's
// block rectangles, the same in the view and the editor: code-block backgrounds (#151A29,
// radius 5), quote bars (3 px, #151A29), list markers (discs, decimal numbers) and rules.
struct DecorationColors {
    QColor surface{0x15, 0x1A, 0x29}; // code background and quote bar
    QColor text{0x8F, 0x8F, 0x8F};    // markers and rules
};

class ContentDecorations {
public:
    using Colors = DecorationColors;

    // Recomputes the list markers; call after every change of the document's structure.
    void update(const QTextDocument& document);

    // Paints what falls into `clip` (document coordinates) with the document's font.
    void paint(QPainter& painter, const QTextDocument& document, const QRectF& clip,
               const DecorationColors& colors = DecorationColors()) const;

    // The marker text of the block that starts a list item ("•" or "3."), empty for others.
    QString markerOf(int blockNumber) const { return m_markers.value(blockNumber); }

private:
    QHash<int, QString> m_markers;
};

} // namespace veltan::publications
