// The news feed with 10,000 news items: prints the time to read the answer into entries (with
// their excerpts), to order and filter them on every keystroke of a search typed letter by letter
// and then erased, to choose a category, and to draw the featured card and the grid while
// scrolling it. Run by hand, offscreen by default.
#include "BenchScene.h"
#include "FrameTiming.h"
#include "PublicationFeed.h"
#include "ViewScrolling.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace veltan::publications;

using namespace veltan::ui;

// The plugins are linked in statically, so these references keep the linker from dropping them;
// without them the engine could not resolve the Veltan imports of the scene.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

namespace {

constexpr int publications = 10'000;

// `feed` is not declared here: it resolves to the context property that main() hands to
// BenchScene, so both names must stay the same.
const QByteArray scene = R"(
import QtQuick
import Veltan.Ui
import Veltan.Publications

Rectangle {
    width: 1280
    height: 800
    color: Theme.pageBackground
    PublicationGrid {
        objectName: "grid"
        anchors.fill: parent
        anchors.margins: 25
        model: feed.cards
        featured: feed.featured
    }
}
)";

// News items with texts of a realistic length; every 500th is pinned.
QJsonArray answer() {
    // Items take these in turn by index, 2,000 each. An index divisible by 500 is also divisible
    // by 5, so all 20 pinned items fall under "events" and "press" has none.
    const QStringList categories = {"events", "achievements", "press", "interview", "all"};
    QJsonArray list;
    for (int i = 0; i < publications; ++i) {
        const QString n = QString::number(i);
        // Creation times are an hour apart and grow with the index, so item 0 is the oldest and
        // the last one is 9,999 hours, about 416 days, newer.
        list.append(QJsonObject{
            {"id", i + 1},
            {"title", "Новость номер " + n + ": компания открывает новый офис"},
            {"content", "<p>Первый абзац новости " + n +
                            " о событиях компании, с <strong>выделением</strong> и "
                            "<a href=\"https://veltan.ru\">ссылкой</a>.</p><p></p><p>Второй "
                            "абзац<br>с переносом строки и продолжением текста.</p>"},
            {"category", categories[i % categories.size()]},
            {"tags", QJsonArray{"офис", "тег" + QString::number(i % 37)}},
            {"pinned", i % 500 == 0},
            {"authorId", 1},
            {"author", QJsonObject{{"profile", QJsonObject{{"fullName", "Соколова Анна"}}}}},
            {"createdAt", QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc())
                              .addSecs(qint64(i) * 3600)
                              .toString(Qt::ISODate)},
        });
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QGuiApplication, which picks its platform plugin while being constructed. A
    // value that is already set is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    PublicationFeed feed(PublicationFeed::Frame{});
    feed.setViewerRole(QStringLiteral("ADMIN"));

    // Built before the clock starts, so generating the items is not timed; the conversion to a
    // variant list below is.
    const QJsonArray records = answer();
    QElapsedTimer clock;
    clock.start();
    feed.showAnswer(records.toVariantList());
    std::printf("%-44s %8.2f ms (%d news items)\n", "entries, excerpts, order and cards",
                msSince(clock), publications);

    // Ten characters that occur in every generated title, so even the full text rules out no item
    // by its title.
    const QString typed = QStringLiteral("новый офис");
    QList<double> keystrokes;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        feed.setSearchText(typed.left(length));
        keystrokes.append(msSince(clock));
    }
    // Starts one short of the full text, already measured above, and ends at length 0, which
    // clears the search before the categories are timed. The index must be signed for `>= 0` to
    // end the loop.
    for (qsizetype length = typed.size() - 1; length >= 0; --length) {
        feed.setSearchText(typed.left(length));
        keystrokes.append(msSince(clock));
    }
    // Both figures rely on this order: of the 20 readings, index 10 is the upper median and the
    // last is the worst.
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("%-44s %8.2f ms median, %.2f ms worst (%lld keystrokes)\n", "filter per keystroke",
                keystrokes.at(keystrokes.size() / 2), keystrokes.last(),
                static_cast<long long>(keystrokes.size()));
    feed.setCategory(QStringLiteral("press"));
    std::printf("%-44s %8.2f ms (%d cards)\n", "choose a category", msSince(clock),
                feed.cards()->count());
    feed.setCategory(QStringLiteral("all"));
    std::printf("%-44s %8.2f ms (%d cards)\n", "back to every category", msSince(clock),
                feed.cards()->count());

    // Declared after `feed`, so it is destroyed first and the scene never outlives the object it
    // binds to.
    BenchScene shown(scene, {{QStringLiteral("feed"), QVariant::fromValue(&feed)}}, {1280, 800});
    if (!shown.ok()) {
        return 1;
    }
    QQuickWindow& view = shown.window();
    view.show();
    // Restarted after show(), so the figure leaves out loading the scene and showing the window.
    clock.restart();
    showFrame(view);
    std::printf("%-44s %8.2f ms\n", "first frame of the feed", msSince(clock));
    auto* cardsView = shown.find(QStringLiteral("cardsView"));
    QList<double> frames;
    for (int step = 0; step < 200; ++step) {
        // Moves the view before the clock restarts: each reading covers the frame that follows,
        // not the scroll call. The 200 steps ask for 20,000 px in total.
        ViewScrolling::scrollBy(cardsView, 100);
        clock.restart();
        showFrame(view);
        frames.append(msSince(clock));
    }
    std::sort(frames.begin(), frames.end());
    std::printf("%-44s %8.2f ms median, %.2f ms worst (200 frames, 100 px each)\n",
                "scroll frame of the grid", frames.at(frames.size() / 2), frames.last());
    // Sets the model's size against the items that exist after the last scroll. The second number
    // is the count of direct children of the view's contentItem, so anything else the view keeps
    // there is included.
    std::printf("cards in the model %d, delegates built %lld\n", feed.cards()->count(),
                static_cast<long long>(
                    cardsView->property("contentItem").value<QQuickItem*>()->childItems().size()));
    return 0;
}
