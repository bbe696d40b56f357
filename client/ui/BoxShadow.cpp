#include "BoxShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>
#include <vector>

namespace veltan::ui {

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

// One axis of the shadow picture with its middle cut down to a single line: `keep` lines at
// each end, then one for all the identical ones between.
struct Band {
    Band(int full, int keep)
        : full(full), keep(keep), size(full > 2 * keep + 1 ? 2 * keep + 1 : full) {}
    // The full-size line a reduced line is taken from.
    int source(int line) const { return line <= keep ? line : line + (full - size); }
    // The reduced line that stands for a full-size line.
    int reduce(int line) const {
        if (size == full || line < keep) {
            return line;
        }
        return line >= full - keep ? line - (full - size) : keep;
    }

    int full;
    int keep;
    int size;
};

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
    const std::vector<float> kernel =
        blur > 0 ? gaussianKernel(blur / 2 * scale) : std::vector<float>{1.0f};
    const int reach = int(kernel.size() / 2);
    // Away from the corners every row (and every column) of a rounded rectangle is the same, so
    // is its blur: only a band of `keep` pixels along each side needs the convolution, one
    // column (row) of the middle stands for all the others. A wide button's glow costs the
    // same as a small one's.
    const int keep = int(std::ceil((grow + radius) * scale)) + 1 + reach;
    const Band columns(pixels.width(), keep);
    const Band rows(pixels.height(), keep);
    std::vector<float> alpha(std::size_t(columns.size) * rows.size);
    for (int y = 0; y < rows.size; ++y) {
        const uchar* line = mask.constScanLine(rows.source(y));
        for (int x = 0; x < columns.size; ++x) {
            alpha[std::size_t(y) * columns.size + x] = line[columns.source(x)] / 255.0f;
        }
    }
    if (reach > 0) {
        alpha = blurAxis(blurAxis(alpha, columns.size, rows.size, kernel, true), columns.size,
                         rows.size, kernel, false);
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float* reducedLine = &alpha[std::size_t(rows.reduce(y)) * columns.size];
        for (int x = 0; x < pixels.width(); ++x) {
            const float a = reducedLine[columns.reduce(x)] * float(color.alphaF());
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
    // The scene graph asks hidden items for their nodes too; a glow that waits for a hover
    // must not cost its blur at start-up. It is drawn when it first shows.
    if (!isVisible()) {
        return node;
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

void BoxShadow::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged && data.boolValue && m_stale) {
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

} // namespace veltan::ui
