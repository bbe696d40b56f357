#pragma once

#include "CardQr.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace veltan::people {

// A QR code drawn as vector graphics: one rectangle per run of dark modules, scaled to the item's
// size, with no quiet zone and no smoothing, so the module edges stay sharp at every size and
// scale.
//
//   QrCodeItem { width: 185; height: 185; payload: card.text; darkColor: "#fff" }
class QrCodeItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Encoded as its UTF-8 bytes.
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor NOTIFY colorsChanged)
    // False when the payload needs a symbol denser than a phone reads at this size
    // (maxScannableQrVersion) or fits no QR version at all (nothing is drawn).
    Q_PROPERTY(bool valid READ valid NOTIFY payloadChanged)
    Q_PROPERTY(int version READ version NOTIFY payloadChanged)
    Q_PROPERTY(QString level READ level NOTIFY payloadChanged)

public:
    explicit QrCodeItem(QQuickItem* parent = nullptr);

    QString payload() const { return m_payload; }
    void setPayload(const QString& payload);
    QColor darkColor() const { return m_dark; }
    void setDarkColor(const QColor& color);
    QColor lightColor() const { return m_light; }
    void setLightColor(const QColor& color);
    bool valid() const { return m_symbol.valid(); }
    int version() const { return m_symbol.version; }
    QString level() const { return m_symbol.level; }

signals:
    void payloadChanged();
    void colorsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QString m_payload;
    QrSymbol m_symbol;
    QColor m_dark = Qt::black;
    QColor m_light = Qt::white;
};

} // namespace veltan::people
