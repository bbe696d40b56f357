#pragma once

#include "ContentDecorations.h"
#include "ContentImages.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PortalImages;

// Publication content shown read-only: the stored HTML through the content model, drawn with
// the look of its classes, not selectable. The item is as big as its viewport and draws the part
// of the document from contentY on, so a long publication costs one viewport of texture; place
// it in a Flickable's content at y: contentY with the Flickable's height.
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
    // A link was clicked and no link handler was there to take it.
    void linkActivated(const QString& href);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString linkAt(const QPointF& point) const;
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
    ContentImages m_images{&m_document};
    bool m_loaded = false;
};
