#include "PortalImage.h"

#include "PortalImages.h"

#include <QPainter>
#include <QPainterPath>

namespace veltan::publications {

PortalImage::PortalImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

PortalImage::~PortalImage() = default;

void PortalImage::setSource(const QString& source) {
    if (source == m_source) {
        return;
    }
    m_source = source;
    emit sourceChanged();
    fetch();
}

void PortalImage::setTopRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_topRadius)) {
        return;
    }
    m_topRadius = radius;
    update();
    emit topRadiusChanged();
}

void PortalImage::setLeftSide(bool leftSide) {
    if (leftSide != m_leftSide) {
        m_leftSide = leftSide;
        update();
        emit topRadiusChanged();
    }
}

void PortalImage::fetch() {
    // Read before the image is cleared, so that readyChanged reports the loss of a picture and
    // stays silent when there was none.
    const bool wasReady = ready();
    m_image = QImage();
    // With source A then B, A's callback holds 1 and B's holds 2, so a late answer for A finds 2
    // and is dropped.
    const int generation = ++m_generation;
    // Looked up on each fetch while still null, because the shared instance may not exist yet when
    // the item is created.
    if (!m_images) {
        m_images = PortalImages::shared();
    }
    if (m_images && !m_source.isEmpty()) {
        m_images->fetch(m_source, this, [this, generation](const QImage& image) {
            if (generation != m_generation || image.isNull()) {
                return;
            }
            m_image = image;
            update();
            emit readyChanged();
        });
    }
    if (wasReady) {
        emit readyChanged();
    }
    update();
}

void PortalImage::paint(QPainter* painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, width(), height());
    // Cropped to fill: scale to cover the area, centre, cut what sticks out.
    const QSizeF cover = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // The overhang is mapped back to image pixels. An 800x400 image in a 200x200 area covers
    // 400x200, so x is 100 * 800 / 400 = 200 and the width is 400.
    const QRectF source((cover.width() - area.width()) / 2 * m_image.width() / cover.width(),
                        (cover.height() - area.height()) / 2 * m_image.height() / cover.height(),
                        area.width() * m_image.width() / cover.width(),
                        area.height() * m_image.height() / cover.height());
    QPainterPath shape;
    // Capped at half of each side so the arcs cannot overlap: a radius of 14 in an area 20 high
    // becomes 10.
    const qreal r = std::min({m_topRadius, area.width() / 2, area.height() / 2});
    if (m_leftSide) {
        shape.moveTo(area.width(), 0);
        shape.lineTo(r, 0);
        shape.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
        shape.lineTo(0, area.height() - r);
        shape.arcTo(QRectF(0, area.height() - 2 * r, 2 * r, 2 * r), 180, 90);
        shape.lineTo(area.width(), area.height());
    } else {
        shape.moveTo(0, area.height());
        shape.lineTo(0, r);
        shape.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
        shape.lineTo(area.width() - r, 0);
        shape.arcTo(QRectF(area.width() - 2 * r, 0, 2 * r, 2 * r), 90, -90);
        shape.lineTo(area.width(), area.height());
    }
    shape.closeSubpath();
    painter->setClipPath(shape);
    painter->drawImage(area, m_image, source);
}

} // namespace veltan::publications
