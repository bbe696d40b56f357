#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QTextBlock;
class QTextDocument;
class QTextFragment;

namespace veltan::publications {

class PortalImages;

// The pictures of the images in one content document, for the view and the editor alike. Every
// image is registered at once under its resource name with an empty stand-in (so the text engine
// never loads anything by itself), its picture is fetched through PortalImages (token only for
// the portal's own origin) and put in when it arrives, scaled down to the area's width (or to its
// width attribute). The pictures are resources of the document, never formats of its text: the
// content, the undo history and the stored HTML stay as they are. A picture that fails or never
// comes leaves the stand-in, which takes no room.
class ContentImages : public QObject {
    Q_OBJECT

public:
    explicit ContentImages(QTextDocument* document, QObject* parent = nullptr);

    // Where pictures come from; the frame's when none is set.
    void setImages(PortalImages* images);
    // Registers and fetches the images in the blocks of [from, to] that have no picture yet;
    // to < 0: up to the end. Call after loading content and after every change.
    void refresh(int from = 0, int to = -1);
    // Forgets the pictures on their way: the document got new content.
    void reset();
    // Scales the pictures again to the document's text width (done by itself when it changes).
    void fit();

signals:
    // A picture arrived and was laid out.
    void placed();

private:
    void place(const QString& src);
    void placeAt(const QTextFragment& fragment, const QTextBlock& block);

    QPointer<QTextDocument> m_document;
    QPointer<PortalImages> m_images;
    QHash<QString, QImage> m_pictures; // as fetched, by stored address
    QSet<QString> m_asked;
    qreal m_width = -1;   // the text width the pictures were scaled for
    int m_generation = 0; // content version the fetches on their way belong to
};

} // namespace veltan::publications
