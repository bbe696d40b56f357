#include "PublicationContent.h"

#include "ContentModel.h"
#include "LinkHandler.h"
#include "PageGuard.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace veltan::publications {

using namespace veltan::shell;

using namespace veltan::publications;

PublicationContent::PublicationContent(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
    setFlag(ItemAcceptsInputMethod, false);
    // The window's page guard lets a right click through to an item that has a menu of its own.
    setProperty(PageGuard::ownMenuProperty, true);
    setCursor(QCursor(Qt::IBeamCursor));
    setAntialiasing(true);
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    m_document.setDefaultFont(font);
    connect(m_document.documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                // The layout can report a new size with the same height, so the signal is sent
                // only for a real change of height, while the repaint happens either way.
                if (!qFuzzyCompare(size.height(), m_contentHeight)) {
                    m_contentHeight = size.height();
                    emit contentHeightChanged();
                }
                update();
            });
    connect(&m_images, &ContentImages::placed, this, [this] { update(); });
}

PublicationContent::~PublicationContent() = default;

void PublicationContent::setContent(const QString& content) {
    // m_loaded lets the first call through even when the content equals the initial value, so an
    // empty text is loaded once as well.
    if (content == m_content && m_loaded) {
        return;
    }
    m_content = content;
    m_loaded = true;
    m_images.reset();
    // Must be read before parsing, because the document is rewritten and the cursor replaced just
    // below.
    const bool hadSelection = m_cursor.hasSelection();
    parseContent(content, m_document);
    m_cursor = QTextCursor(&m_document);
    // The new cursor sits at the start without anyone having put it there, so Shift with a click
    // must not extend from it.
    m_cursorPlaced = false;
    if (hadSelection) {
        emit selectionChanged();
    }
    // Decorations and images are worked out from the parsed document, so both steps have to follow
    // parseContent.
    m_decorations.update(m_document);
    m_images.refresh();
    relayout();
    emit contentChanged();
}

void PublicationContent::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged();
}

void PublicationContent::setFont(const QFont& font) {
    if (font == m_document.defaultFont()) {
        return;
    }
    m_document.setDefaultFont(font);
    relayout();
    emit fontChanged();
}

void PublicationContent::setContentY(qreal y) {
    if (qFuzzyCompare(y, m_contentY)) {
        return;
    }
    // Scrolling only shifts what is painted and hit-tested. The text is not laid out again.
    m_contentY = y;
    update();
    emit contentYChanged();
}

void PublicationContent::setImages(PortalImages* images) {
    m_images.setImages(images);
    m_images.reset();
    m_images.refresh();
}

void PublicationContent::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Line breaks depend on the width alone, so a change of height needs no new layout.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) {
        relayout();
    }
}

void PublicationContent::relayout() {
    // An item may have no width before it is placed, so at least 1 is passed. The images are
    // fitted afterwards, with the new text width in place.
    m_document.setTextWidth(std::max<qreal>(width(), 1));
    m_images.fit();
    update();
}

void PublicationContent::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->translate(0, -m_contentY);
    const QRectF clip(0, m_contentY, width(), height());
    // Painted before the text so that the decorations lie beneath it.
    m_decorations.paint(*painter, m_document, clip, {DecorationColors().surface, m_color});
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, m_color);
    if (m_cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_cursor;
        selection.format.setBackground(m_selectionColor);
        selection.format.setForeground(m_selectedTextColor);
        context.selections.append(selection);
    }
    m_document.documentLayout()->draw(painter, context);
}

QString PublicationContent::linkAt(const QPointF& point) const {
    // A point at y 20 with m_contentY 300 is looked up at 320 in the document.
    return m_document.documentLayout()->anchorAt(point + QPointF(0, m_contentY));
}

void PublicationContent::setHoveredLink(const QString& href) {
    if (href == m_hoveredLink) {
        return;
    }
    m_hoveredLink = href;
    if (href.isEmpty()) {
        setCursor(QCursor(Qt::IBeamCursor));
    } else {
        setCursor(QCursor(Qt::PointingHandCursor));
    }
    emit hoveredLinkChanged();
}

void PublicationContent::hoverMoveEvent(QHoverEvent* event) {
    setHoveredLink(linkAt(event->position()));
}

void PublicationContent::hoverLeaveEvent(QHoverEvent*) {
    setHoveredLink({});
}

void PublicationContent::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The selection is left as it is, so a menu opened by this press can still act on it.
        forceActiveFocus(Qt::MouseFocusReason);
        emit contextMenuRequested(event->position());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        // An ignored press is offered to the items beneath.
        event->ignore();
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    m_pressedLink = linkAt(event->position());
    // Shift extends only from a position that was chosen before. Otherwise the first such click
    // would select everything from the start of the document.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_cursorPlaced;
    moveCursor(positionAt(event->position()),
               extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    m_cursorPlaced = true;
    m_selecting = true;
}

void PublicationContent::mouseMoveEvent(QMouseEvent* event) {
    if (!m_selecting) {
        event->ignore();
        return;
    }
    moveCursor(positionAt(event->position()), QTextCursor::KeepAnchor);
}

void PublicationContent::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_selecting = false;
    const QString href = linkAt(event->position());
    // Taken and cleared in one step, so a later release cannot match an old press.
    const QString pressed = std::exchange(m_pressedLink, QString());
    // A drag that selected text is no click on the link it started on.
    if (href.isEmpty() || href != pressed || m_cursor.hasSelection()) {
        return;
    }
    // Stored links always open in a new window ("_blank").
    LinkHandler* handler = QmlInstance<LinkHandler>::get();
    // The signal is the fallback for when there is no handler or the handler did not take the
    // click.
    if (!handler || !handler->handleClick(href, QStringLiteral("_blank"), event->button(),
                                          event->modifiers())) {
        emit linkActivated(href);
    }
}

void PublicationContent::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_cursor.setPosition(positionAt(event->position()));
    m_cursor.select(QTextCursor::WordUnderCursor);
    m_cursorPlaced = true;
    // Ends the drag begun by the press, so that small movements after the double click do not
    // change the selected word.
    m_selecting = false;
    update();
    emit selectionChanged();
}

void PublicationContent::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event->key() == Qt::Key_Escape && m_cursor.hasSelection()) {
        deselect();
    } else if (event->key() == Qt::Key_Menu ||
               (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        // The menu from the keyboard opens at the selection's moving end, or at the top.
        const QRectF at = cursorRectangle().translated(0, -m_contentY);
        emit contextMenuRequested(at.top() >= 0 && at.top() < height() ? at.bottomLeft()
                                                                       : QPointF(0, 0));
    } else if (!moveByKey(event)) {
        event->ignore(); // the area around scrolls
    }
}

// Shift with a movement key extends the selection; plain movement keys scroll the area instead.
bool PublicationContent::moveByKey(QKeyEvent* event) {
    static const std::pair<QKeySequence::StandardKey, QTextCursor::MoveOperation> moves[] = {
        {QKeySequence::SelectNextChar, QTextCursor::NextCharacter},
        {QKeySequence::SelectPreviousChar, QTextCursor::PreviousCharacter},
        {QKeySequence::SelectNextWord, QTextCursor::NextWord},
        {QKeySequence::SelectPreviousWord, QTextCursor::PreviousWord},
        {QKeySequence::SelectNextLine, QTextCursor::Down},
        {QKeySequence::SelectPreviousLine, QTextCursor::Up},
        {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine},
        {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine},
        {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock},
        {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock},
        {QKeySequence::SelectStartOfDocument, QTextCursor::Start},
        {QKeySequence::SelectEndOfDocument, QTextCursor::End},
    };
    for (const auto& [key, operation] : moves) {
        // Comparing with a standard key follows the platform's own shortcuts, so no key codes are
        // fixed here.
        if (event != key) {
            continue;
        }
        if (!m_cursorPlaced) {
            // No click yet: the selection starts where the reader is looking.
            m_cursor.setPosition(positionAt(QPointF(0, 0)));
            m_cursorPlaced = true;
        }
        // Returns true even when the cursor is at the end and cannot move, so the key is used up
        // here and does not scroll the area.
        m_cursor.movePosition(operation, QTextCursor::KeepAnchor);
        update();
        emit selectionChanged();
        emit cursorRectangleChanged();
        return true;
    }
    return false;
}

void PublicationContent::focusInEvent(QFocusEvent* event) {
    QQuickPaintedItem::focusInEvent(event);
    // Only focus gained by keys counts as visual focus. A mouse press passes MouseFocusReason and
    // so turns it off.
    const bool fromKeys = event->reason() == Qt::TabFocusReason ||
                          event->reason() == Qt::BacktabFocusReason ||
                          event->reason() == Qt::ShortcutFocusReason;
    if (fromKeys != m_visualFocus) {
        m_visualFocus = fromKeys;
        emit visualFocusChanged();
    }
}

void PublicationContent::focusOutEvent(QFocusEvent* event) {
    QQuickPaintedItem::focusOutEvent(event);
    if (m_visualFocus) {
        m_visualFocus = false;
        emit visualFocusChanged();
    }
}

int PublicationContent::positionAt(const QPointF& point) const {
    const QPointF inDocument(point.x(), point.y() + m_contentY);
    // A drag above the first line selects up to the start of the document.
    if (inDocument.y() < 0) {
        return 0;
    }
    const int position = m_document.documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    // characterCount includes the final paragraph separator, so the last position is one less:
    // "abc" counts 4 and ends at 3.
    return position < 0 ? m_document.characterCount() - 1 : position;
}

void PublicationContent::moveCursor(int position, QTextCursor::MoveMode mode) {
    const int anchor = m_cursor.anchor();
    const int before = m_cursor.position();
    m_cursor.setPosition(position, mode);
    // Both ends are compared, so a drag within the same character sends no signals. A plain click
    // that drops a selection still does, as the anchor or the position changes.
    if (m_cursor.anchor() != anchor || m_cursor.position() != before) {
        update();
        emit selectionChanged();
        emit cursorRectangleChanged();
    }
}

void PublicationContent::select(int anchor, int position) {
    // An empty document counts one character, so end is 0 and the range for clamp stays valid.
    // Positions outside the text are pulled to its nearest end.
    const int end = m_document.characterCount() - 1;
    m_cursor.setPosition(std::clamp(anchor, 0, end));
    m_cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    m_cursorPlaced = true;
    update();
    emit selectionChanged();
}

void PublicationContent::selectAll() {
    m_cursor.select(QTextCursor::Document);
    m_cursorPlaced = true;
    update();
    emit selectionChanged();
}

void PublicationContent::deselect() {
    if (!m_cursor.hasSelection()) {
        return;
    }
    m_cursor.clearSelection();
    update();
    emit selectionChanged();
}

QString PublicationContent::selectedText() const {
    QString text = m_cursor.selectedText();
    // QTextCursor marks paragraphs and line breaks with Unicode separators rather than newlines,
    // and embedded objects such as images with a replacement character. Plain text needs ordinary
    // newlines and no such placeholders.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

QString PublicationContent::selectedHtml() const {
    if (!m_cursor.hasSelection()) {
        return {};
    }
    // The selection goes into a scratch document, so the serialiser sees just the selected part
    // and m_document stays untouched.
    QTextDocument part;
    QTextCursor(&part).insertFragment(QTextDocumentFragment(m_cursor));
    return serialiseContent(part);
}

void PublicationContent::copy() {
    if (!m_cursor.hasSelection()) {
        return;
    }
    auto* data = new QMimeData;
    data->setText(selectedText());
    data->setHtml(selectedHtml());
    // The clipboard takes ownership of the data, so it is not deleted here. Carrying both forms
    // lets the target choose plain text or HTML.
    QGuiApplication::clipboard()->setMimeData(data);
}

QRectF PublicationContent::cursorRectangle() const {
    const QTextBlock block = m_cursor.block();
    const QTextLayout* layout = block.layout();
    // A block without laid-out lines has no place for a cursor, so the whole block stands in for
    // it.
    if (!layout || layout->lineCount() == 0) {
        return m_document.documentLayout()->blockBoundingRect(block);
    }
    const int offset = m_cursor.positionInBlock();
    const QTextLine line = layout->lineForTextPosition(offset);
    const QRectF blockRect = m_document.documentLayout()->blockBoundingRect(block);
    if (!line.isValid()) {
        return blockRect;
    }
    // Line positions are relative to their block, so the block's origin is added: a block at 120
    // with a line at 17 gives 137. The result is in document coordinates, which is why
    // keyPressEvent subtracts m_contentY.
    return QRectF(blockRect.left() + line.cursorToX(offset), blockRect.top() + line.y(), 1,
                  line.height());
}

void PublicationContent::setSelectionColor(const QColor& color) {
    if (color == m_selectionColor) {
        return;
    }
    m_selectionColor = color;
    update();
    // The text colour and both selection colours share this signal, so a change of one also
    // re-evaluates whatever listens for the others.
    emit colorChanged();
}

void PublicationContent::setSelectedTextColor(const QColor& color) {
    if (color == m_selectedTextColor) {
        return;
    }
    m_selectedTextColor = color;
    update();
    emit colorChanged();
}

} // namespace veltan::publications
