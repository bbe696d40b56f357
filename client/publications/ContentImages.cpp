#include "ContentImages.h"

#include "ContentModel.h"
#include "PortalImages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace veltan::publications {

using namespace veltan::publications;

namespace {

QImage standIn() {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Its own size (or that of its width attribute), never wider than the area.
QSize fittedSize(const ImageAttributes& attributes, QSize natural, qreal areaWidth) {
    // A width that is no plain number, such as "50%", leaves ok false and keeps the natural size.
    // An 800x400 picture with width 600 becomes 600x300, and in an area 300 wide it becomes
    // 300x150.
    bool ok = false;
    const qreal wanted = attributes.width ? attributes.width->toDouble(&ok) : 0;
    QSizeF size = natural;
    if (ok && wanted > 0 && natural.width() > 0) {
        size = QSizeF(wanted, wanted * natural.height() / natural.width());
    }
    // QTextDocument gives a text width of -1 while none is set, so an area of zero or less sets no
    // limit.
    if (size.width() > areaWidth && areaWidth > 0) {
        size = QSizeF(areaWidth, areaWidth * size.height() / size.width());
    }
    return size.toSize().expandedTo(QSize(1, 1));
}

// Calls `visit(fragment, block)` for every image in the blocks of [from, to].
template <typename Visit>
void eachImage(const QTextDocument& document, int from, int to, Visit visit) {
    // Both ends are character positions, not block numbers. A position past the end finds no
    // block, and the walk then runs to the last one.
    const QTextBlock last = to < 0 ? document.lastBlock() : document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (isContentImage(it.fragment().charFormat())) {
                visit(it.fragment(), block);
            }
        }
        if (block == last) {
            break;
        }
    }
}

} // namespace

ContentImages::ContentImages(QTextDocument* document, QObject* parent)
    : QObject(parent), m_document(document) {
    // Whatever the document asks for that is not registered is empty: no engine fetches it.
    document->setResourceProvider([](const QUrl&) { return QVariant::fromValue(standIn()); });
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] {
                // Placing a picture changes the document's size as well; only a new width calls
                // for fit().
                if (m_document && !qFuzzyCompare(m_document->textWidth(), m_width)) {
                    fit();
                }
            });
}

void ContentImages::setImages(PortalImages* images) {
    m_images = images;
}

void ContentImages::reset() {
    ++m_generation;
    m_asked.clear();
    m_pictures.clear();
}

void ContentImages::refresh(int from, int to) {
    if (!m_document) {
        return;
    }
    QSet<QString> wanted;
    eachImage(*m_document, from, to, [&](const QTextFragment& fragment, const QTextBlock& block) {
        const QString src = imageAttributes(fragment.charFormat()).src;
        if (m_pictures.contains(src)) {
            placeAt(fragment, block);
        } else if (!m_asked.contains(src)) {
            m_document->addResource(QTextDocument::ImageResource, QUrl(imageResourceName(src)),
                                    standIn());
            wanted.insert(src);
        }
    });
    if (!m_images) {
        m_images = PortalImages::shared();
    }
    // Nothing has entered m_asked yet, so a later refresh() tries these addresses again.
    if (!m_images) {
        return;
    }
    const int generation = m_generation;
    for (const QString& src : wanted) {
        // Marked before the answer comes: repeated refreshes start no second fetch, and a failed
        // address stays marked until reset().
        m_asked.insert(src);
        m_images->fetch(src, this, [this, src, generation](const QImage& image) {
            if (generation == m_generation && !image.isNull() && m_document) {
                m_pictures.insert(src, image);
                place(src);
                emit placed();
            }
        });
    }
}

void ContentImages::fit() {
    if (!m_document) {
        return;
    }
    // Stored before the pictures go in, so that a size change they cause does not start fit()
    // again.
    m_width = m_document->textWidth();
    eachImage(*m_document, 0, -1, [&](const QTextFragment& fragment, const QTextBlock& block) {
        const QString src = imageAttributes(fragment.charFormat()).src;
        if (m_pictures.contains(src)) {
            placeAt(fragment, block);
        }
    });
}

void ContentImages::place(const QString& src) {
    eachImage(*m_document, 0, -1, [&](const QTextFragment& fragment, const QTextBlock& block) {
        if (imageAttributes(fragment.charFormat()).src == src) {
            placeAt(fragment, block);
        }
    });
}

// The picture goes in at the size it is drawn, so the text engine sizes the image from it alone.
void ContentImages::placeAt(const QTextFragment& fragment, const QTextBlock& block) {
    // The address must already be in m_pictures, which refresh() and fit() check and place()
    // relies on.
    const ImageAttributes attributes = imageAttributes(fragment.charFormat());
    const QImage& picture = m_pictures[attributes.src];
    const QSize size = fittedSize(attributes, picture.size(),
                                  m_document->textWidth() - block.blockFormat().leftMargin());
    const QUrl name(imageResourceName(attributes.src));
    if (m_document->resource(QTextDocument::ImageResource, name).value<QImage>().size() == size) {
        return;
    }
    // Scaled from the fetched picture each time, so a narrow width followed by a wide one loses no
    // detail.
    m_document->addResource(QTextDocument::ImageResource, name,
                            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_document->markContentsDirty(fragment.position(), fragment.length());
    // Laid out again is not yet drawn again: a text item redraws the blocks it is told of.
    emit m_document->documentLayout()->updateBlock(block);
}

} // namespace veltan::publications
