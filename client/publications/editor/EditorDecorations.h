#pragma once

#include "ContentDecorations.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace veltan::publications {

// What the stored classes draw around the text of the editing area — code-block backgrounds,
// quote bars, list markers and rules — painted from the editing document's layout with the same
// ContentDecorations as the publication view, so both look alike. Place it under the text item
// (z below it) over the visible part of the area: `contentX`/`contentY` are the document point
// shown at the item's top left. It follows every change of the document (typing, toolbar,
// undo) and repaints only what the viewport shows.
//
//   EditorDecorations { z: -1; textDocument: area.textDocument; x: area.leftPadding
//                       y: scroller.contentY; contentY: scroller.contentY - area.topPadding
//                       width: area.width - area.leftPadding - area.rightPadding
//                       height: scroller.height }
class EditorDecorations : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentChanged)
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentChanged)
    // Markers and rules; backgrounds and bars keep the surface colour of the stored classes.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit EditorDecorations(QQuickItem* parent = nullptr);

    QQuickTextDocument* textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument* document);
    // For C++ owners and tests: decorate `document` directly.
    void setDocument(QTextDocument* document);
    qreal contentX() const { return m_contentX; }
    void setContentX(qreal x);
    qreal contentY() const { return m_contentY; }
    void setContentY(qreal y);
    QColor color() const { return m_colors.text; }
    void setColor(const QColor& color);

    // The decorations of the document as it is now (markers recomputed when it changed).
    const veltan::publications::ContentDecorations& decorations();

    void paint(QPainter* painter) override;

signals:
    void textDocumentChanged();
    void contentChanged();
    void colorChanged();

private:
    QPointer<QQuickTextDocument> m_textDocument;
    QPointer<QTextDocument> m_document;
    veltan::publications::ContentDecorations m_decorations;
    veltan::publications::DecorationColors m_colors;
    bool m_stale = true;
    qreal m_contentX = 0;
    qreal m_contentY = 0;
};

} // namespace veltan::publications
