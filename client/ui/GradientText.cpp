/*
 * Draws one line of text with a horizontal gradient as its pen. The setters ignore an equal value;
 * otherwise they store it, ask for a repaint and signal, and those for text and font measure again
 * first, so the implicit size is current when the signal arrives.
 */
#include "GradientText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace veltan::ui {

GradientText::GradientText(QQuickItem* parent) : QQuickPaintedItem(parent) {
    m_font.setFamily(QStringLiteral("Roboto"));
    m_font.setPixelSize(14);
    setAntialiasing(true);
    updateImplicitSize();
}

void GradientText::setText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        updateImplicitSize();
        update();
        emit textChanged();
    }
}

void GradientText::setFont(const QFont& font) {
    if (font != m_font) {
        m_font = font;
        updateImplicitSize();
        update();
        emit fontChanged();
    }
}

void GradientText::setStartColor(const QColor& color) {
    if (color != m_start) {
        m_start = color;
        update();
        emit colorsChanged();
    }
}

void GradientText::setEndColor(const QColor& color) {
    if (color != m_end) {
        m_end = color;
        update();
        emit colorsChanged();
    }
}

void GradientText::updateImplicitSize() {
    const QFontMetricsF metrics(m_font);
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
}

void GradientText::paint(QPainter* painter) {
    const QFontMetricsF metrics(m_font);
    // The gradient spans the item, not the letters: text half as wide as its item ends midway
    // between the colours.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 0));
    // Centres the line vertically: height 30 with metrics 16 high and an ascent of 13 gives 7 + 13
    // = 20.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(QPointF(0, baseline), m_text);
}

} // namespace veltan::ui
