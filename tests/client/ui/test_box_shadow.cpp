/*
 * Compares the shadow pictures BoxShadow draws with a slow reference built here by full
 * convolution. The reference paints the rounded shape into an alpha mask, blurs it along rows and
 * then columns, and tints the result. Each case renders both pictures with the same colour and
 * scale, then looks for the largest difference over all pixels. The reference borrows only the
 * margin from BoxShadow, so the two pictures cover the same area.
 */
#include "BoxShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace veltan::ui;

namespace {

// The shadow as the plain definition says: the whole picture convolved with the Gaussian, one
// axis after the other, with nothing skipped.
QImage referenceShadow(QSizeF size, qreal radius, qreal blur, const QColor& color, qreal scale) {
    const qreal grow = BoxShadow::margin(blur);
    // The margin is added on both sides in logical units and the sum is scaled before rounding, so
    // a fractional size is rounded once, in device pixels.
    const QSize pixels = ((size + QSizeF(2 * grow, 2 * grow)) * scale).toSize();
    QImage mask(pixels, QImage::Format_Alpha8);
    // A new QImage holds undefined pixels, and the painter touches only those under the shape.
    mask.fill(0);
    {
        // The inner block ends the painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(grow, grow), size), radius, radius);
        painter.fillPath(shape, Qt::black);
    }
    const int w = pixels.width();
    const int h = pixels.height();
    std::vector<float> alpha(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            alpha[std::size_t(y) * w + x] = mask.constScanLine(y)[x] / 255.0f;
        }
    }
    // Without blur the drawn edge is kept as it is; a sigma of zero would also divide by zero in
    // the kernel.
    if (blur > 0) {
        const qreal sigma = blur / 2 * scale;
        // Three sigmas hold nearly all of the Gaussian's weight. Blur 10 at scale 1 gives sigma 5,
        // reach 15 and 31 weights; blur 6 at scale 1.25 gives 3.75, 12 and 25.
        const int reach = std::max(1, int(std::ceil(sigma * 3)));
        std::vector<float> kernel(2 * reach + 1);
        float sum = 0;
        for (int i = -reach; i <= reach; ++i) {
            sum += kernel[i + reach] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        }
        // Weights that add up to 1 keep a fully covered area at full strength.
        for (float& k : kernel) {
            k /= sum;
        }
        // A two-dimensional Gaussian splits into two one-dimensional passes. Each writes to a
        // fresh buffer, since later pixels still need the old values of their neighbours.
        for (bool horizontal : {true, false}) {
            std::vector<float> out(alpha.size(), 0.0f);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    float s = 0;
                    for (int k = -reach; k <= reach; ++k) {
                        const int sx = horizontal ? x + k : x;
                        const int sy = horizontal ? y : y + k;
                        // Samples beyond the picture count as transparent, and the remaining
                        // weights are not scaled up to make up for them.
                        if (sx >= 0 && sx < w && sy >= 0 && sy < h) {
                            s += alpha[std::size_t(sy) * w + sx] * kernel[k + reach];
                        }
                    }
                    out[std::size_t(y) * w + x] = s;
                }
            }
            alpha = std::move(out);
        }
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = alpha[std::size_t(y) * w + x] * float(color.alphaF());
            // The format is premultiplied, so each channel carries the coverage too. Under full
            // coverage the test's colour (86, 63, 224, 102) has a factor of 0.4 and is stored as
            // (34, 25, 90, 102).
            line[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a),
                            qRound(color.blue() * a), qRound(255 * a));
        }
    }
    return image;
}

struct ShadowCase {
    const char* name;
    QSizeF size;
    qreal radius;
    qreal blur;
    qreal scale;
};

class ShadowPicture : public testing::TestWithParam<ShadowCase> {};

// Only the corners are convolved; the picture must still be the full convolution's, pixel for
// pixel, for wide, tall, small and fractional shapes.
TEST_P(ShadowPicture, EqualsTheFullConvolution) {
    const ShadowCase& c = GetParam();
    const QColor color(86, 63, 224, 102);
    const QImage fast = BoxShadow::shadowImage(c.size, c.radius, c.blur, color, c.scale);
    const QImage slow = referenceShadow(c.size, c.radius, c.blur, color, c.scale);
    // Has to hold before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(fast.size(), slow.size());
    int worst = 0;
    for (int y = 0; y < fast.height(); ++y) {
        for (int x = 0; x < fast.width(); ++x) {
            const QRgb a = fast.pixel(x, y);
            const QRgb b = slow.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // One level out of 255 leaves room for rounding in the two computations.
    EXPECT_LE(worst, 1);
}

// The small shape has radius 10, so two corners need 20 units where it offers 18 by 12, and its
// corners meet. The fractional one measures 603 by 80.5 device pixels before margins.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShadowPicture,
    testing::Values(ShadowCase{"wide_button", {420, 44}, 10, 10, 1},
                    ShadowCase{"tall_panel", {60, 500}, 10, 10, 1},
                    ShadowCase{"smaller_than_its_corners", {18, 12}, 10, 10, 1},
                    ShadowCase{"fractional_at_double_density", {301.5, 40.25}, 7, 10, 2},
                    ShadowCase{"square_corners", {200, 80}, 0, 6, 1.25},
                    ShadowCase{"no_blur", {120, 40}, 10, 0, 1}),
    [](const testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.name); });

} // namespace
