#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// A soft shadow of a rounded rectangle the size of this item, drawn outside the item's bounds
// like a CSS box shadow (offset, blur radius, colour). It draws with the scene graph alone, so
// it looks the same on every renderer, the software one included.
//
//   BoxShadow { anchors.fill: card; radius: 10; offsetY: 2; blur: 10; color: Theme.glowStart }
class BoxShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)

public:
    explicit BoxShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal offset);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offset);

    // The shadow picture: the shape grown by `margin` on every side, blurred and coloured, at
    // `scale` device pixels per item pixel.
    static QImage shadowImage(QSizeF size, qreal radius, qreal blur, const QColor& color,
                              qreal scale);
    // How far the blur reaches beyond the shape (three standard deviations).
    static qreal margin(qreal blur);

signals:
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    template <typename T> void change(T& member, const T& value);

    QColor m_color = Qt::black;
    qreal m_radius = 0;
    qreal m_blur = 0;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    bool m_stale = true;
};

} // namespace veltan::ui
