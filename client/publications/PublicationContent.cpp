#include "PublicationContent.h"

#include "ContentModel.h"
#include "LinkHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

using namespace veltan::publications;

PublicationContent::PublicationContent(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
    setAntialiasing(true);
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    m_document.setDefaultFont(font);
    connect(m_document.documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                if (!qFuzzyCompare(size.height(), m_contentHeight)) {
                    m_contentHeight = size.height();
                    emit contentHeightChanged();
                }
                update();
            });
    connect(&m_images, &ContentImages::placed, this, [this] { update(); });
}

PublicationContent::~PublicationContent() = default;

void PublicationContent::setContent(const QString& content) {
    if (content == m_content && m_loaded) {
        return;
    }
    m_content = content;
    m_loaded = true;
    m_images.reset();
    parseContent(content, m_document);
    m_decorations.update(m_document);
    m_images.refresh();
    relayout();
    emit contentChanged();
}

void PublicationContent::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged();
}

void PublicationContent::setFont(const QFont& font) {
    if (font == m_document.defaultFont()) {
        return;
    }
    m_document.setDefaultFont(font);
    relayout();
    emit fontChanged();
}

void PublicationContent::setContentY(qreal y) {
    if (qFuzzyCompare(y, m_contentY)) {
        return;
    }
    m_contentY = y;
    update();
    emit contentYChanged();
}

void PublicationContent::setImages(PortalImages* images) {
    m_images.setImages(images);
    m_images.reset();
    m_images.refresh();
}

void PublicationContent::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) {
        relayout();
    }
}

void PublicationContent::relayout() {
    m_document.setTextWidth(std::max<qreal>(width(), 1));
    m_images.fit();
    update();
}

void PublicationContent::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->translate(0, -m_contentY);
    const QRectF clip(0, m_contentY, width(), height());
    m_decorations.paint(*painter, m_document, clip, {DecorationColors().surface, m_color});
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, m_color);
    m_document.documentLayout()->draw(painter, context);
}

QString PublicationContent::linkAt(const QPointF& point) const {
    return m_document.documentLayout()->anchorAt(point + QPointF(0, m_contentY));
}

void PublicationContent::setHoveredLink(const QString& href) {
    if (href == m_hoveredLink) {
        return;
    }
    m_hoveredLink = href;
    if (href.isEmpty()) {
        unsetCursor();
    } else {
        setCursor(QCursor(Qt::PointingHandCursor));
    }
    emit hoveredLinkChanged();
}

void PublicationContent::hoverMoveEvent(QHoverEvent* event) {
    setHoveredLink(linkAt(event->position()));
}

void PublicationContent::hoverLeaveEvent(QHoverEvent*) {
    setHoveredLink({});
}

// Only presses on links are taken, so a Flickable around the item still scrolls by dragging.
void PublicationContent::mousePressEvent(QMouseEvent* event) {
    m_pressedLink = linkAt(event->position());
    event->setAccepted(!m_pressedLink.isEmpty());
}

void PublicationContent::mouseReleaseEvent(QMouseEvent* event) {
    const QString href = linkAt(event->position());
    if (href.isEmpty() || href != m_pressedLink) {
        m_pressedLink.clear();
        return;
    }
    m_pressedLink.clear();
    // Stored links always open in a new window ("_blank").
    LinkHandler* handler = QmlInstance<LinkHandler>::get();
    if (!handler || !handler->handleClick(href, QStringLiteral("_blank"), event->button(),
                                          event->modifiers())) {
        emit linkActivated(href);
    }
}
