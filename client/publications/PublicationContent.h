#pragma once

#include "ContentDecorations.h"
#include "ContentImages.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace veltan::publications {

class PortalImages;

// Publication content shown read-only: the stored HTML through the content model, drawn with
// the look of its classes. The item is as big as its viewport and draws the part of the document
// from contentY on, so a long publication costs one viewport of texture; place it in a
// Flickable's content at y: contentY with the Flickable's height.
//
// Readers copy from it: the mouse selects (drag, Shift+click, double click for a word), and
// with the focus Shift and the movement keys extend the selection, Ctrl+A selects everything
// and Ctrl+C copies (the text, and the stored HTML of the part for pasting into the editor).
// A right click asks for a context menu (contextMenuRequested); other keys go on to the
// scrolling area around it. Nothing in the content can be changed.
//
// A click on a link goes to the page guard's link handler; nothing in the content is run, and
// images come through PortalImages (token only for the portal's own origin).
//
//   PublicationContent { content: publication.content; width: 600; height: 300 }
class PublicationContent : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(QString hoveredLink READ hoveredLink NOTIFY hoveredLinkChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(
        QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY colorChanged)
    Q_PROPERTY(QColor selectedTextColor READ selectedTextColor WRITE setSelectedTextColor NOTIFY
                   colorChanged)
    // Where the moving end of the selection is, in document coordinates, after the mouse or
    // the keys moved it: the area around scrolls to keep it in sight.
    Q_PROPERTY(QRectF cursorRectangle READ cursorRectangle NOTIFY cursorRectangleChanged)
    // It has the focus, and the focus came from the keyboard: the view shows its focus ring.
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)

public:
    explicit PublicationContent(QQuickItem* parent = nullptr);
    ~PublicationContent() override;

    QString content() const { return m_content; }
    void setContent(const QString& content);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QFont font() const { return m_document.defaultFont(); }
    void setFont(const QFont& font);
    qreal contentY() const { return m_contentY; }
    void setContentY(qreal y);
    qreal contentHeight() const { return m_contentHeight; }
    QString hoveredLink() const { return m_hoveredLink; }
    bool hasSelection() const { return m_cursor.hasSelection(); }
    // The selected text, one line per block and hard line break, without images.
    QString selectedText() const;
    // The selected part as stored HTML (the vocabulary of the content, no access token).
    QString selectedHtml() const;
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor& color);
    QColor selectedTextColor() const { return m_selectedTextColor; }
    void setSelectedTextColor(const QColor& color);
    QRectF cursorRectangle() const;
    bool visualFocus() const { return m_visualFocus; }

    Q_INVOKABLE void select(int anchor, int position);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselect();
    // Puts the selection on the clipboard (nothing without a selection).
    Q_INVOKABLE void copy();

    const QTextDocument& document() const { return m_document; }
    // Images are fetched through `images` (the frame's by default); for tests and tools.
    void setImages(PortalImages* images);

    void paint(QPainter* painter) override;

signals:
    void contentChanged();
    void colorChanged();
    void fontChanged();
    void contentYChanged();
    void contentHeightChanged();
    void hoveredLinkChanged();
    void selectionChanged();
    void visualFocusChanged();
    void cursorRectangleChanged();
    // A right click at `point` (item coordinates): the view shows its menu there.
    void contextMenuRequested(const QPointF& point);
    // A link was clicked and no link handler was there to take it.
    void linkActivated(const QString& href);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString linkAt(const QPointF& point) const;
    int positionAt(const QPointF& point) const;
    void moveCursor(int position, QTextCursor::MoveMode mode);
    bool moveByKey(QKeyEvent* event);
    void setHoveredLink(const QString& href);
    void relayout();

    QTextDocument m_document;
    veltan::publications::ContentDecorations m_decorations;
    QString m_content;
    QColor m_color{0x8F, 0x8F, 0x8F};
    qreal m_contentY = 0;
    qreal m_contentHeight = 0;
    QString m_hoveredLink;
    QString m_pressedLink;
    QTextCursor m_cursor{&m_document};
    bool m_cursorPlaced = false; // by a click; else keys start at the top of the viewport
    bool m_selecting = false;    // the left button is down and drags the selection
    bool m_visualFocus = false;
    QColor m_selectionColor{0x61, 0x7C, 0xF1};
    QColor m_selectedTextColor{Qt::white};
    ContentImages m_images{&m_document};
    bool m_loaded = false;
};

} // namespace veltan::publications
