import QtQuick
import QtTest
import Veltan.Publications

// Text from the portal that looks like markup is shown as typed on every card, in the view's
// header and in its author line: drawn letter for letter, never bold, never a picture fetched.
Item {
    id: root
    width: 1600
    height: 1000

    TestCase {
        name: "PortalText"
        when: windowShown

        Component {
            id: newsComponent
            NewsScreen {
                width: 1600
                height: 1000
            }
        }
        Component {
            id: plainText
            Text {
                textFormat: Text.PlainText
            }
        }

        function escaped(text) {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        }

        function record(id, text, pinned) {
            return {"id": id, "title": text, "content": "<p>" + escaped(text) + "</p>",
                    "category": "events", "pinned": pinned, "tags": [text], "authorId": 1,
                    "author": {"profile": {"fullName": text}},
                    "createdAt": "2025-03-05T06:05:00Z"}
        }

        function textsShowing(item, text, found) {
            if (item.visible === false)
                return found
            if (item.text === text && item.font !== undefined && item.textFormat !== undefined)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                textsShowing(item.children[i], text, found)
            return found
        }

        // Laid out as the letters themselves: as wide as the same string in plain text.
        function verifyShownAsTyped(items, text) {
            for (const item of items) {
                const reference = createTemporaryObject(plainText, root,
                                                        {"font": item.font, "text": text})
                fuzzyCompare(item.implicitWidth, reference.implicitWidth, 1,
                             "drawn as typed: " + item)
            }
        }

        function test_portal_text_is_shown_as_typed_data() {
            return [
                {"tag": "image", "text": "<img src=\"http://tracker.invalid/pixel.png\" width=400>"},
                {"tag": "bold", "text": "<b>Жирный</b> заголовок"},
                {"tag": "link", "text": "<a href=\"http://tracker.invalid/\">ссылка</a>"},
                {"tag": "font", "text": "<font size=\"7\" color=\"red\">Крупно</font>"},
                {"tag": "entities", "text": "&lt;i&gt; &amp;amp; &#65;"},
                {"tag": "table", "text": "<table><tr><td>ячейка</td></tr></table>"}
            ]
        }

        function test_portal_text_is_shown_as_typed(data) {
            frame.signIn("EMPLOYEE", "9")
            const screen = createTemporaryObject(newsComponent, root)
            tryCompare(screen.feed, "answered", true)
            screen.feed.showAnswer([record(1, data.text, true), record(2, data.text, false)])
            waitForRendering(screen)

            // The featured card and a grid card: title, excerpt, author and tag of each.
            const onCards = textsShowing(screen, data.text, [])
            verify(onCards.length >= 4, "found " + onCards.length)
            verifyShownAsTyped(onCards, data.text)

            screen.feed.open("1")
            const view = findChild(screen, "publicationView")
            verify(view)
            waitForRendering(view)
            const inView = textsShowing(view, data.text, [])
            verify(inView.length >= 1, "the view's title: " + inView.length)
            verifyShownAsTyped(inView, data.text)

            wait(100)
            compare(frame.fetchedByQml(), 0, "nothing fetched because of a portal text")
        }
    }
}
