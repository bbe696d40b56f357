#include "BoxShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>
#include <vector>

namespace {

// A normalised Gaussian kernel of the given standard deviation (in pixels).
std::vector<float> gaussianKernel(qreal sigma) {
    const int reach = std::max(1, int(std::ceil(sigma * 3)));
    std::vector<float> kernel(2 * reach + 1);
    float sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[i + reach] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += kernel[i + reach];
    }
    for (float& weight : kernel) {
        weight /= sum;
    }
    return kernel;
}

// Convolves `values` (width × height) with the kernel along one axis.
std::vector<float> blurAxis(const std::vector<float>& values, int width, int height,
                            const std::vector<float>& kernel, bool horizontal) {
    const int reach = int(kernel.size() / 2);
    std::vector<float> out(values.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int sx = horizontal ? x + k : x;
                const int sy = horizontal ? y : y + k;
                if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
                    sum += values[std::size_t(sy) * width + sx] * kernel[k + reach];
                }
            }
            out[std::size_t(y) * width + x] = sum;
        }
    }
    return out;
}

} // namespace

BoxShadow::BoxShadow(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

qreal BoxShadow::margin(qreal blur) {
    // A CSS blur radius is twice the standard deviation of the Gaussian.
    return std::ceil(blur * 1.5);
}

QImage BoxShadow::shadowImage(QSizeF size, qreal radius, qreal blur, const QColor& color,
                              qreal scale) {
    const qreal grow = margin(blur);
    const QSize pixels = ((size + QSizeF(2 * grow, 2 * grow)) * scale).toSize();
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(grow, grow), size), radius, radius);
        painter.fillPath(shape, Qt::black);
    }
    const int width = pixels.width();
    const int height = pixels.height();
    std::vector<float> alpha(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            alpha[std::size_t(y) * width + x] = line[x] / 255.0f;
        }
    }
    if (blur > 0) {
        const auto kernel = gaussianKernel(blur / 2 * scale);
        alpha =
            blurAxis(blurAxis(alpha, width, height, kernel, true), width, height, kernel, false);
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = alpha[std::size_t(y) * width + x] * float(color.alphaF());
            line[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a),
                            qRound(color.blue() * a), qRound(255 * a));
        }
    }
    return image;
}

QSGNode* BoxShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (width() <= 0 || height() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_stale = true;
    }
    if (m_stale) {
        const qreal scale = window()->effectiveDevicePixelRatio();
        const QImage image = shadowImage(size(), m_radius, m_blur, m_color, scale);
        node->setTexture(window()->createTextureFromImage(image));
        node->setSourceRect(QRectF(QPointF(0, 0), image.size()));
        m_stale = false;
    }
    const qreal grow = margin(m_blur);
    node->setRect(
        QRectF(m_offsetX - grow, m_offsetY - grow, width() + 2 * grow, height() + 2 * grow));
    return node;
}

void BoxShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_stale = true;
        update();
    }
}

template <typename T> void BoxShadow::change(T& member, const T& value) {
    if (member != value) {
        member = value;
        m_stale = true;
        update();
        emit shapeChanged();
    }
}

void BoxShadow::setColor(const QColor& color) {
    change(m_color, color);
}

void BoxShadow::setRadius(qreal radius) {
    change(m_radius, radius);
}

void BoxShadow::setBlur(qreal blur) {
    change(m_blur, std::max<qreal>(0, blur));
}

void BoxShadow::setOffsetX(qreal offset) {
    change(m_offsetX, offset);
}

void BoxShadow::setOffsetY(qreal offset) {
    change(m_offsetY, offset);
}
