/*
 * Draws a text as a QR code in the Qt Quick scene graph. Setting the payload encodes it once and
 * keeps the symbol; changes of payload, colour or size then request a repaint, which rebuilds the
 * nodes from that symbol.
 */
#include "QrCodeItem.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace veltan::people {

namespace {

// The dark modules as rectangles, one per horizontal run, in module units scaled by the cell.
QList<QRectF> darkRuns(const QrSymbol& symbol, qreal cellWidth, qreal cellHeight) {
    // Merging neighbours keeps the node count low: dark modules at x 2, 3 and 4 with a cell width
    // of 5 give one rectangle from 10, 15 wide.
    QList<QRectF> runs;
    for (int y = 0; y < symbol.size; ++y) {
        int x = 0;
        while (x < symbol.size) {
            if (!symbol.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < symbol.size && symbol.dark(x, y)) {
                ++x;
            }
            runs.append(
                QRectF(start * cellWidth, y * cellHeight, (x - start) * cellWidth, cellHeight));
        }
    }
    return runs;
}

} // namespace

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt Quick does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void QrCodeItem::setPayload(const QString& payload) {
    if (m_payload == payload) {
        return;
    }
    m_payload = payload;
    m_symbol = encodeQrBytes(payload.toUtf8());
    // A symbol above the version limit is replaced by an empty one, so just the light ground is
    // drawn.
    if (m_symbol.version > maxScannableQrVersion) {
        m_symbol = QrSymbol();
    }
    emit payloadChanged();
    update();
}

void QrCodeItem::setDarkColor(const QColor& color) {
    if (m_dark != color) {
        m_dark = color;
        emit colorsChanged();
        update();
    }
}

void QrCodeItem::setLightColor(const QColor& color) {
    if (m_light != color) {
        m_light = color;
        emit colorsChanged();
        update();
    }
}

void QrCodeItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Rectangles are in item coordinates, so a mere move needs no rebuild.
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

QSGNode* QrCodeItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // Plain rectangle nodes: every scene graph backend draws them, the software one included.
    delete old;
    QSGRectangleNode* ground = window()->createRectangleNode();
    ground->setRect(boundingRect());
    ground->setColor(m_light);
    // Returning here also keeps the division by the symbol's size below from meeting an empty
    // symbol.
    if (!m_symbol.valid() || width() <= 0 || height() <= 0) {
        return ground;
    }
    for (const QRectF& run :
         darkRuns(m_symbol, width() / m_symbol.size, height() / m_symbol.size)) {
        QSGRectangleNode* module = window()->createRectangleNode();
        module->setRect(run);
        module->setColor(m_dark);
        // Child nodes are drawn over their parent and by default belong to it, so deleting the old
        // ground on the next pass frees the modules too.
        ground->appendChildNode(module);
    }
    return ground;
}

} // namespace veltan::people
