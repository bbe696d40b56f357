/*
 * Keeps a painted layer in step with a text document and the scroll offset. A new document or an
 * edit marks the decorations stale and schedules a repaint, while layout, scroll and colour
 * changes only schedule one. The next paint() goes through decorations(), which recomputes when
 * stale, and draws nothing without a document.
 */
#include "EditorDecorations.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace veltan::publications {

using namespace veltan::publications;

EditorDecorations::EditorDecorations(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void EditorDecorations::setTextDocument(QQuickTextDocument* document) {
    if (m_textDocument == document) {
        return;
    }
    m_textDocument = document;
    setDocument(document ? document->textDocument() : nullptr);
    emit textDocumentChanged();
}

void EditorDecorations::setDocument(QTextDocument* document) {
    if (m_document == document) {
        return;
    }
    // The connections are lambdas with `this` as context, so they can only be dropped by receiver.
    // Left in place, edits of the old document would keep marking this item stale.
    if (m_document) {
        disconnect(m_document, nullptr, this, nullptr);
        disconnect(m_document->documentLayout(), nullptr, this, nullptr);
    }
    m_document = document;
    m_stale = true;
    if (document) {
        // Markers are counted again only when painted, so a burst of edits costs one count.
        connect(document, &QTextDocument::contentsChanged, this, [this] {
            m_stale = true;
            update();
        });
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        // A layout change moves or resizes blocks without touching the content, so it repaints but
        // leaves the stale flag alone.
        connect(layout, &QAbstractTextDocumentLayout::update, this, [this] { update(); });
        connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { update(); });
    }
    update();
}

void EditorDecorations::setContentX(qreal x) {
    // The tolerance is relative, so any step to or from 0 still counts as a change.
    if (qFuzzyCompare(x, m_contentX)) {
        return;
    }
    m_contentX = x;
    update();
    emit contentChanged();
}

void EditorDecorations::setContentY(qreal y) {
    if (qFuzzyCompare(y, m_contentY)) {
        return;
    }
    m_contentY = y;
    update();
    emit contentChanged();
}

void EditorDecorations::setColor(const QColor& color) {
    if (color == m_colors.text) {
        return;
    }
    m_colors.text = color;
    update();
    emit colorChanged();
}

const ContentDecorations& EditorDecorations::decorations() {
    if (m_stale && m_document) {
        m_decorations.update(*m_document);
        m_stale = false;
    }
    return m_decorations;
}

void EditorDecorations::paint(QPainter* painter) {
    if (!m_document) {
        return;
    }
    const ContentDecorations& current = decorations();
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Shifts the painter into document coordinates, in which the clip rectangle below is also
    // given: with contentY 300 and height 200, document rows 300 to 500 land on item rows 0 to
    // 200.
    painter->translate(-m_contentX, -m_contentY);
    current.paint(*painter, *m_document, QRectF(m_contentX, m_contentY, width(), height()),
                  m_colors);
}

} // namespace veltan::publications
