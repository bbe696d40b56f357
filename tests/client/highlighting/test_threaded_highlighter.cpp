// The editor's side of highlighting never waits: answers arrive later through the event loop,
// whatever the backend is doing, and answers nobody wants any more are dropped.
#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "NullHighlighter.h"
#include "ThreadedHighlighter.h"

using veltan::highlighting::CodeHighlighter;
using veltan::highlighting::HighlightBackend;
using veltan::highlighting::HighlightResult;
using veltan::highlighting::HighlightSpan;
using veltan::highlighting::HighlightThread;
using veltan::highlighting::JsCodeHighlighter;
using veltan::highlighting::NullHighlighter;
using veltan::highlighting::ThreadedHighlighter;

namespace {

// A backend that holds every request until the test lets it go, the way a slow detection of a
// long block would, and remembers what it was asked.
struct HeldBackend {
    // Counts the backend calls that have begun. A test that acquires it knows the worker is inside
    // a call, so what the test does next happens while the backend is busy.
    QSemaphore started;
    QSemaphore release;
    // Guards asked, which the worker appends to and a test reads from its own thread.
    QMutex mutex;
    QStringList asked;

    // The returned function captures this, so the HeldBackend has to outlive the thread that calls
    // it. The tests declare it before the HighlightThread, and locals are destroyed in reverse
    // order.
    HighlightBackend make() {
        return [this](const QString& code, const QString& language,
                      const std::function<bool()>& stopped) -> std::optional<HighlightResult> {
            {
                QMutexLocker lock(&mutex);
                asked.append(code);
            }
            // Released after the append, so a test woken by it finds the code already in asked.
            started.release();
            // Each pass waits up to 5 ms for a permit and then asks stopped, so a cancelled call
            // leaves soon and takes no permit meant for a later one.
            while (!release.tryAcquire(1, 5)) {
                if (stopped())
                    return std::nullopt;
            }
            // One span over the whole text, so its length tells which request was answered.
            return HighlightResult{language, 1, {{0, int(code.size()), QStringLiteral("string")}}};
        };
    }
};

// The ticket is the first argument of finished; the list keeps the order in which the answers
// arrived.
QList<quint64> tickets(const QSignalSpy& spy) {
    QList<quint64> seen;
    for (const auto& arguments : spy)
        seen.append(arguments.at(0).toULongLong());
    return seen;
}

} // namespace

TEST(ThreadedHighlighter, RequestsReturnWhileTheBackendIsBusyAndAnswersArriveInTheEventLoop) {
    HeldBackend backend;
    HighlightThread thread([&] { return backend.make(); });
    ThreadedHighlighter highlighter(thread);
    QSignalSpy answers(&highlighter, &CodeHighlighter::finished);

    const quint64 first = highlighter.request(QStringLiteral("int a;"), QStringLiteral("cpp"));
    // Without this wait the second request could be made before the first has reached the backend,
    // and nothing would be shown about a busy one.
    ASSERT_TRUE(backend.started.tryAcquire(1, 5000));
    // The backend is stuck in the first request; typing goes on and asks again.
    const quint64 second = highlighter.request(QStringLiteral("int ab;"), QStringLiteral("cpp"));
    EXPECT_NE(first, second);

    // The UI thread's event loop keeps running meanwhile.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    // No permit has been released yet, so neither call can have finished.
    EXPECT_EQ(answers.count(), 0);

    // One permit for each request; with a single one the second call would be held until the wait
    // below runs out.
    backend.release.release(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 2; }, 5000));
    EXPECT_EQ(tickets(answers), (QList<quint64>{first, second}));
    const auto result = answers.at(1).at(1).value<HighlightResult>();
    EXPECT_EQ(result.language, QStringLiteral("cpp"));
    ASSERT_EQ(result.spans.size(), 1);
    // "int ab;" has seven characters, so the span shows that the second ticket carries the second
    // text's result.
    EXPECT_EQ(result.spans.first(), (HighlightSpan{0, 7, QStringLiteral("string")}));
}

TEST(ThreadedHighlighter, CancelledRequestsAreAbandonedOrSkippedAndNeverAnswered) {
    HeldBackend backend;
    HighlightThread thread([&] { return backend.make(); });
    ThreadedHighlighter highlighter(thread);
    QSignalSpy answers(&highlighter, &CodeHighlighter::finished);

    const quint64 running = highlighter.request(QStringLiteral("a"), {});
    ASSERT_TRUE(backend.started.tryAcquire(1, 5000));
    const quint64 waiting = highlighter.request(QStringLiteral("ab"), {});
    const quint64 newest = highlighter.request(QStringLiteral("abc"), {});
    highlighter.cancel(running); // the running detection stops at its next check
    highlighter.cancel(waiting); // never started
    // The second start is the newest request's. The permit is released only after it, as the
    // cancelled first call could otherwise take the permit before it looks at stopped.
    ASSERT_TRUE(backend.started.tryAcquire(1, 5000));
    backend.release.release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, 5000));
    // One more turn of the event loop lets a surplus answer show up before the tickets are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(tickets(answers), QList<quint64>{newest});
    QMutexLocker lock(&backend.mutex);
    // "ab" is absent: a request cancelled while it waits does not reach the backend at all.
    EXPECT_EQ(backend.asked, (QStringList{QStringLiteral("a"), QStringLiteral("abc")}));
}

TEST(ThreadedHighlighter, AnAnswerFinishedAfterTheHighlighterIsGoneIsDropped) {
    HeldBackend backend;
    HighlightThread thread([&] { return backend.make(); });
    auto highlighter = std::make_unique<ThreadedHighlighter>(thread);
    highlighter->request(QStringLiteral("x"), {});
    ASSERT_TRUE(backend.started.tryAcquire(1, 5000));
    highlighter.reset();

    // A second highlighter on the same thread still gets its own answer, and only that.
    ThreadedHighlighter other(thread);
    QSignalSpy answers(&other, &CodeHighlighter::finished);
    const quint64 ticket = other.request(QStringLiteral("y"), {});
    // Two permits cover both ways the first call can end: abandoned, it takes none; finished, it
    // takes one, and "y" still has the other.
    backend.release.release(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(tickets(answers), QList<quint64>{ticket});
}

TEST(NullHighlighter, AnswersLaterWithNoSpans) {
    NullHighlighter highlighter;
    QSignalSpy answers(&highlighter, &CodeHighlighter::finished);
    const quint64 ticket = highlighter.request(QStringLiteral("int a;"), QStringLiteral("cpp"));
    // Checked before the event loop turns: an answer given from inside request would reach the
    // caller before it knows the ticket.
    EXPECT_EQ(answers.count(), 0);
    ASSERT_TRUE(answers.wait(5000));
    EXPECT_EQ(answers.at(0).at(0).toULongLong(), ticket);
    EXPECT_TRUE(answers.at(0).at(1).value<HighlightResult>().spans.isEmpty());
}

TEST(JsCodeHighlighter, HighlightsOnTheSharedThread) {
    JsCodeHighlighter highlighter;
    QSignalSpy answers(&highlighter, &CodeHighlighter::finished);
    const QString code = QStringLiteral("def f(x):\n    return x  # done\n");
    const quint64 ticket = highlighter.request(code, QStringLiteral("py"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, 60000));
    EXPECT_EQ(answers.at(0).at(0).toULongLong(), ticket);
    const auto result = answers.at(0).at(1).value<HighlightResult>();
    EXPECT_TRUE(result.spans.contains(HighlightSpan{0, 3, QStringLiteral("keyword")}));
    // The first line is 10 characters with its line break, then come 4 spaces, 8 for "return x"
    // and 2 spaces, so the comment starts at 24 and "# done" is 6 long.
    EXPECT_TRUE(result.spans.contains(HighlightSpan{24, 6, QStringLiteral("comment")}));
}

TEST(JsCodeHighlighter, LeavesCodeBeyondItsLimitPlain) {
    JsCodeHighlighter highlighter;
    QSignalSpy answers(&highlighter, &CodeHighlighter::finished);
    // Each line is 11 characters. The division rounds down and the added line passes the limit:
    // for a limit of 100 it would be 9 + 1 lines, 110 characters.
    const QString code =
        QStringLiteral("int a = 1;\n").repeated(HighlightThread::longestCode / 11 + 1);
    highlighter.request(code, QStringLiteral("cpp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.count() == 1; }, 60000));
    // Code that is too long is still answered, only without spans, so a caller waiting for its
    // ticket is not left hanging.
    EXPECT_TRUE(answers.at(0).at(1).value<HighlightResult>().spans.isEmpty());
}
