#pragma once

#include "ApiClientCache.h"
#include "CodeHighlighter.h"
#include "ContentCount.h"
#include "ContentModel.h"
#include "EditHistory.h"
#include "EditorKeys.h"
#include "EditorToolbar.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickTextDocument>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QTextDocument;

namespace veltan::shell {
class Scheduler;
}

namespace veltan::publications {

class CodeBlockPainter;
class ContentImages;

// The rich-text editor behind RichTextEditor.qml: it keeps the content model of one publication
// in the text item's document and decides everything the editor does — toolbar commands and
// their active marks, typing shortcuts, automatic links, keys inside code blocks, paste, undo
// history, image upload, code colours, placeholder and counter — so tests reach it without QML.
//
// The text item draws the document, moves the cursor and selects; keys that change the content
// come here first (handleKey) and everything that changes the document goes through the same
// change pipeline, which hands the stored HTML to contentEdited() after every change.
//
//   EditorController { id: editor; kind: "news"; initialContent: form.content
//                      textDocument: area.textDocument
//                      onContentEdited: html => form.content = html }
class EditorController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    // Read once, when the document is attached; later changes are ignored.
    Q_PROPERTY(QString initialContent READ initialContent WRITE setInitialContent NOTIFY
                   initialContentChanged)
    // "news", or anything else for an article: the placeholder and the upload path.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(EditorToolbar* toolbar READ toolbar CONSTANT)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY kindChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY contentChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY contentChanged)
    // Null: highlight.js on the shared highlighting thread, started when a code block first
    // needs it.
    Q_PROPERTY(veltan::highlighting::CodeHighlighter* highlighter READ highlighter WRITE
                   setHighlighter NOTIFY highlighterChanged)

public:
    explicit EditorController(QObject* parent = nullptr);
    ~EditorController() override;

    // For C++ owners and tests: edit `document` directly (loads the initial content into it).
    void attach(QTextDocument* document);
    QTextDocument* document() const { return m_document; }
    // The clock of the undo grouping; the real one unless a test gives its own.
    void setClock(const veltan::shell::Scheduler* clock);
    // Where uploads go; the frame's API clients unless set.
    void setClients(veltan::session::ApiClientCache* clients) { m_clients = clients; }

    QQuickTextDocument* textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument* document);
    QString initialContent() const { return m_initialContent; }
    void setInitialContent(const QString& html);
    QString kind() const { return m_kind; }
    void setKind(const QString& kind);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    EditorToolbar* toolbar() { return &m_toolbar; }
    QString placeholderText() const;
    bool empty() const;
    QString counterText() const;
    veltan::highlighting::CodeHighlighter* highlighter() const { return m_highlighter; }
    void setHighlighter(veltan::highlighting::CodeHighlighter* highlighter);

    // The selection as the text item has it; `position` is where the cursor is.
    Q_INVOKABLE void setSelection(int anchor, int position);
    int cursorPosition() const { return m_cursor.position(); }

    // A key pressed in the editing area; true when the editor handled it (the text item must
    // not). Typed text, Enter, Tab, Backtab, Down, Backspace and the editing shortcuts come here.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString& text);
    // Types `text` at the cursor as the keyboard would, character by character.
    Q_INVOKABLE void typeText(const QString& text);
    // A toolbar button (EditorToolbar::Command).
    Q_INVOKABLE void runCommand(int command);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // Pastes the clipboard (HTML through the content parser, or plain text) at the cursor.
    Q_INVOKABLE void paste();
    void pasteContent(const QString& html, const QString& plainText);
    // Uploads the chosen image file and inserts it at the cursor when the portal has stored it.
    Q_INVOKABLE void uploadImage(const QUrl& file);
    // The href of the link at `position`, or "".
    Q_INVOKABLE QString linkAt(int position) const;

    // The stored HTML of the current document (what contentEdited() last handed out).
    QString html() const;
    veltan::publications::ContentCount count() const;
    // Engine work still on its way: highlight questions and uploads without an answer.
    int pendingHighlights() const;
    int pendingUploads() const { return m_uploads; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void textDocumentChanged();
    void initialContentChanged();
    void kindChanged();
    void focusedChanged();
    void highlighterChanged();
    // The stored HTML (no access token) after every change of the content.
    void contentEdited(const QString& html);
    void contentChanged();
    // The text item must show this selection (after a command moved the cursor).
    void selectionRequested(int anchor, int position);
    // The image button: the view opens the system's file chooser for one image.
    void imageChooserRequested();
    // The editing area should take the keyboard focus (an uploaded image arrived).
    void focusRequested();

private:
    void load();
    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();
    void placeBlocksAround(int from, int to);
    void afterContentChange();
    void refreshMarks();
    void showCursor();
    void insertTyped(const QString& text);
    bool handleSpace();
    bool handleEnter(int modifiers);
    void runShortcut(const EditorKeys::Action& action);
    void autolinkBefore(int end);
    bool markShown(veltan::publications::Mark mark) const;
    void toggleMark(veltan::publications::Mark mark);
    void toggleHeading(int level);
    void replay(bool undoing);

    QPointer<QQuickTextDocument> m_textDocument;
    QTextDocument* m_document = nullptr;
    std::unique_ptr<QTextDocument> m_ownDocument;
    QString m_initialContent;
    QString m_kind = QStringLiteral("news");
    bool m_focused = false;
    bool m_complete = false;
    bool m_loaded = false;
    EditorToolbar m_toolbar;
    QTextCursor m_cursor;
    // Marks chosen with an empty selection, for the text typed next.
    std::optional<QTextCharFormat> m_typingFormat;

    std::unique_ptr<veltan::shell::Scheduler> m_ownClock;
    const veltan::shell::Scheduler* m_clock;
    EditHistory m_history;
    int m_newCommands = 0;
    bool m_replaying = false;
    bool m_placingBlocks = false;
    std::optional<std::pair<int, int>> m_changeStart; // position, removed
    int m_changeAdded = 0;
    QString m_lastHtml;

    veltan::highlighting::CodeHighlighter* activeHighlighter();
    QPointer<veltan::highlighting::CodeHighlighter> m_highlighter;
    QPointer<veltan::highlighting::CodeHighlighter> m_ownHighlighter;
    // Owned by the document (its highlighter); gone with this controller.
    QPointer<CodeBlockPainter> m_painter;
    // The pictures of the images, fetched as the publication view fetches them.
    QPointer<ContentImages> m_pictures;
    QPointer<veltan::session::ApiClientCache> m_clients;
    int m_uploads = 0;
};

} // namespace veltan::publications
