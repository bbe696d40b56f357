#pragma once

#include <QQuickImageProvider>

namespace veltan::ui {

// The image provider "icon": "image://icon/<weight>/<name>/<colour>" draws the compiled-in icon
// :/icons/<weight>/<name>.svg in that colour (hex, "rrggbb" or "aarrggbb") at the requested
// size. The icon files paint in their current colour, so the shape is used as a mask.
class IconImageProvider : public QQuickImageProvider {
public:
    static constexpr int defaultSize = 24;

    IconImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace veltan::ui
