#include "IconImageProvider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace veltan::ui {

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype colourAt = id.lastIndexOf(QLatin1Char('/'));
    const QString file = QStringLiteral(":/icons/%1.svg").arg(id.left(colourAt));
    const QColor colour = QColor::fromString(QLatin1Char('#') + id.mid(colourAt + 1));
    const QSize imageSize(requestedSize.width() > 0 ? requestedSize.width() : defaultSize,
                          requestedSize.height() > 0 ? requestedSize.height() : defaultSize);
    if (size) {
        *size = imageSize;
    }
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QFile svg(file);
    if (colourAt < 0 || !colour.isValid() || !svg.open(QIODevice::ReadOnly)) {
        qWarning("icon: no icon %s", qPrintable(id));
        return image;
    }
    {
        QSvgRenderer renderer(svg.readAll());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    // An image that was painted on keeps its paint engine, with the rasteriser's buffers, for
    // as long as it lives; the pixmap cache keeps every icon for the whole session. The copy
    // holds the pixels alone.
    return image.copy();
}

} // namespace veltan::ui
