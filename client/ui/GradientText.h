#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// One line of text whose letters are filled with the accent gradient, left to right across the
// item. Painted, not shaded, so it renders on every scene-graph backend.
// Inputs: text, font (family Roboto unless set), startColor / endColor (the accent by default).
//
//   GradientText { text: "CRM Вельтан"; font.pixelSize: 24; font.weight: Font.DemiBold }
class GradientText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY colorsChanged)

public:
    explicit GradientText(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor startColor() const { return m_start; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorsChanged();

private:
    void updateImplicitSize();

    QString m_text;
    QFont m_font;
    QColor m_start{0x61, 0x7C, 0xF1};
    QColor m_end{0x96, 0x84, 0xF3};
};

} // namespace veltan::ui
