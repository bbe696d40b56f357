import QtQuick
import QtTest
import Veltan.Workspace

// The home screen asks a stand-in portal that answers GET /main badly. Each answer ends in the
// failure path (tiles 0, empty feed) or a sane screen: every entry counted, only the rows in
// sight built, and no more of any text laid out than a row can show.
Item {
    id: root
    width: 1200
    height: 800

    TestCase {
        name: "HostileHome"
        when: windowShown

        Component {
            id: pageComponent
            WorkspacePage {
                width: 1200
                height: 800
            }
        }

        function test_answer_data() {
            return [
                { tag: "notJson", rows: 0, employees: "0" },
                { tag: "wrongTypes", rows: 0, employees: "0" },
                { tag: "hugeNumbers", rows: 1, employees: "1e+308" },
                { tag: "badDates", rows: 3, employees: "0" },
                { tag: "deepNesting", rows: 0, employees: "0" },
                { tag: "invalidUtf8", rows: 0, employees: "0" },
                { tag: "repeatedKeys", rows: 3, employees: "0" },
                { tag: "manyEntries", rows: 100000, employees: "1" },
                { tag: "hugeName", rows: 1, employees: "1" },
                { tag: "hugeWord", rows: 1, employees: "1" }
            ]
        }

        function test_answer(data) {
            portal.serve(data.tag)
            const page = createTemporaryObject(pageComponent, root)
            const home = page.currentScreen
            tryVerify(() => portal.requestsServed() > 0 && !portal.loading(home.summary), 10000,
                      "served " + portal.requestsServed())

            // A feed of many entries is built on a worker thread and lands a moment later.
            tryCompare(home.summary.feed, "count", data.rows, 10000)
            compare(home.summary.feedHeading, "Последние обновления (" + data.rows + ")")
            compare(home.summary.employees, data.employees)
            const feed = findChild(page, "feed")
            if (isPolishScheduled(feed))
                verify(waitForItemPolished(feed))
            compare(findChild(page, "feedEmpty").visible, data.rows === 0)
            // Rows 86 px high in a panel well under 800 px: a screenful and the view's margin.
            const built = Array.from(feed.contentItem.children)
                               .filter(item => item.sentence !== undefined)
            compare(built.length > 0, data.rows > 0)
            verify(built.length <= Math.min(data.rows, 20), built.length + " rows built")
            for (const row of built)
                verify(row.sentence.length <= portal.shownLimit, row.sentence.length)
        }
    }
}
