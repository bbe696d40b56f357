#include "PublicationContent.h"

#include "ContentModel.h"
#include "LinkHandler.h"
#include "PortalImages.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

using namespace veltan::publications;

namespace {

// Width and height an image takes: its own (or its width attribute), never wider than the area.
QSizeF fittedSize(const ImageAttributes& attributes, QSize natural, qreal areaWidth) {
    bool ok = false;
    const qreal wanted = attributes.width ? attributes.width->toDouble(&ok) : 0;
    QSizeF size = natural;
    if (ok && wanted > 0 && natural.width() > 0) {
        size = QSizeF(wanted, wanted * natural.height() / natural.width());
    }
    if (size.width() > areaWidth && areaWidth > 0) {
        size = QSizeF(areaWidth, areaWidth * size.height() / size.width());
    }
    return size;
}

QImage placeholder() {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

PublicationContent::PublicationContent(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton);
    setAntialiasing(true);
    // Nothing is ever loaded by the document itself: every image is added by us under a name
    // no engine can fetch, and anything else asked for is empty.
    m_document.setResourceProvider([](const QUrl&) { return QVariant(); });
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
}

PublicationContent::~PublicationContent() = default;

void PublicationContent::setContent(const QString& content) {
    if (content == m_content && m_generation > 0) {
        return;
    }
    m_content = content;
    ++m_generation;
    m_imageSizes.clear();
    parseContent(content, m_document);
    m_decorations.update(m_document);
    loadImages();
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
    m_images = images;
    loadImages();
}

void PublicationContent::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) {
        relayout();
    }
}

void PublicationContent::relayout() {
    m_document.setTextWidth(std::max<qreal>(width(), 1));
    fitImages();
    update();
}

void PublicationContent::loadImages() {
    if (!m_images) {
        m_images = PortalImages::shared();
    }
    QSet<QString> sources;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (isContentImage(format)) {
                const QString src = imageAttributes(format).src;
                m_document.addResource(QTextDocument::ImageResource, QUrl(imageResourceName(src)),
                                       placeholder());
                sources.insert(src);
            }
        }
    }
    if (!m_images) {
        return;
    }
    const int generation = m_generation;
    for (const QString& src : sources) {
        m_images->fetch(src, this, [this, src, generation](const QImage& image) {
            if (generation == m_generation && !image.isNull()) {
                placeImage(src, image);
            }
        });
    }
}

void PublicationContent::placeImage(const QString& src, const QImage& image) {
    m_document.addResource(QTextDocument::ImageResource, QUrl(imageResourceName(src)), image);
    m_imageSizes.insert(src, image.size());
    fitImages();
    update();
}

// Sets each image's drawn size from its picture and the area's width; an image whose picture
// has not arrived (or failed) takes no room.
void PublicationContent::fitImages() {
    const qreal areaWidth = m_document.textWidth();
    QTextCursor cursor(&m_document);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!isContentImage(format)) {
                continue;
            }
            const ImageAttributes attributes = imageAttributes(format);
            const QSize natural = m_imageSizes.value(attributes.src, QSize(1, 1));
            const qreal left = block.blockFormat().leftMargin();
            const QSizeF size = fittedSize(attributes, natural, areaWidth - left);
            if (qFuzzyCompare(format.width(), size.width()) &&
                qFuzzyCompare(format.height(), size.height())) {
                continue;
            }
            format.setWidth(size.width());
            format.setHeight(size.height());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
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
