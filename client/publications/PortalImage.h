#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace veltan::publications {

class PortalImages;

// A picture from the portal (a publication's preview), fetched through PortalImages and drawn
// cropped to fill the item, with the top corners rounded by topRadius (or, with leftSide, the
// left corners: a picture at the side of a wide card). Nothing is drawn until
// the picture has arrived, and nothing when it fails.
//
//   PortalImage { source: preview; height: 250; topRadius: 14 }
class PortalImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY topRadiusChanged)
    Q_PROPERTY(bool leftSide READ leftSide WRITE setLeftSide NOTIFY topRadiusChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit PortalImage(QQuickItem* parent = nullptr);
    ~PortalImage() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    qreal topRadius() const { return m_topRadius; }
    void setTopRadius(qreal radius);
    bool leftSide() const { return m_leftSide; }
    void setLeftSide(bool leftSide);
    bool ready() const { return !m_image.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void topRadiusChanged();
    void readyChanged();

private:
    void fetch();

    bool m_leftSide = false;

    QString m_source;
    qreal m_topRadius = 0;
    QImage m_image;
    QPointer<PortalImages> m_images;
    int m_generation = 0;
};

} // namespace veltan::publications
