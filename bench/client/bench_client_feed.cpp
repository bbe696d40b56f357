// The home feed with 100,000 entries: prints the time to read the answer, fill the feed model,
// show it in the home feed's view (first frame), refresh it with one new entry on top and scroll
// to its end, and the resident memory each step adds. Run by hand, offscreen by default.
#include "BenchScene.h"
#include "FrameTiming.h"
#include "HomeSummary.h"
#include "ProcessMemory.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <memory>

using namespace veltan::workspace;

using namespace veltan::shell;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)

namespace {

constexpr int entries = 100'000;

// The feed as the home screen lays it out: the same list and rows in a window of the usual size.
const QByteArray scene = R"(
import QtQuick
import Veltan.Ui
import Veltan.Workspace

Rectangle {
    width: 1200
    height: 800
    color: Theme.panel
    ScrollList {
        objectName: "feed"
        anchors.fill: parent
        anchors.margins: 25
        spacing: 10
        model: summary.feed
        delegate: ActivityRow { width: ListView.view.width }
    }
}
)";

// News `firstId` onwards, one second apart, the lowest id the newest: a refresh with firstId one
// lower brings one new entry on top and pushes the oldest out.
QByteArray answer(int count, int firstId) {
    const QDateTime newest(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc());
    QByteArray news;
    news.reserve(count * 96);
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(firstId + i);
        news += QByteArray(i ? "," : "") + R"({"id":")" + id + R"(","title":"Новость номер )" + id +
                R"(","createdAt":")" +
                newest.addSecs(-(firstId + i)).toString(Qt::ISODate).toLatin1() + R"("})";
    }
    return R"({"counts":{"employees":1,"departments":1,"news":)" + QByteArray::number(count) +
           R"(},"recent":{"news":[)" + news + "]}}";
}

class Step {
public:
    Step() { m_clock.start(); }
    void print(const char* what) {
        const long kib = residentKib();
        std::printf("%-36s %8.1f ms   %+9.1f MiB   (resident %.1f MiB)\n", what,
                    double(m_clock.nsecsElapsed()) / 1e6, double(kib - m_kib) / 1024.0,
                    double(kib) / 1024.0);
        m_kib = kib;
        m_clock.restart();
    }

private:
    QElapsedTimer m_clock;
    long m_kib = residentKib();
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    HomeSummary summary(nullptr, QTimeZone::utc());
    BenchScene shown(scene, {{QStringLiteral("summary"), QVariant::fromValue(&summary)}},
                     {1200, 800});
    if (!shown.ok()) {
        return 1;
    }
    QQuickWindow& view = shown.window();
    view.show();
    if (!showFrame(view)) {
        std::fprintf(stderr, "the empty feed was never drawn\n");
        return 1;
    }
    const QByteArray body = answer(entries, 1);
    const QByteArray refreshed = answer(entries, 0);
    std::printf("feed of %d entries, answer of %.1f MiB\n", entries, double(body.size()) / 1048576);

    Step step;
    const QJsonObject parsed = QJsonDocument::fromJson(body).object();
    step.print("read the answer (JSON)");
    summary.showAnswer(parsed);
    step.print("fill the feed model");
    showFrame(view);
    step.print("show it (first frame)");
    const QJsonObject parsedAgain = QJsonDocument::fromJson(refreshed).object();
    step = Step();
    summary.showAnswer(parsedAgain);
    showFrame(view);
    step.print("refresh, one new entry on top");
    // What a refresh through a query costs the window: reading and building run on a worker
    // thread, only the model's update and the frame on the window's.
    step = Step();
    ActivityFeedModel::Change change = ActivityFeedModel::changeOf(
        summary.feed()->items(), buildActivityFeed(parsed, QTimeZone::utc()), activityKey);
    step.print("refresh: rows and diff (worker thread)");
    summary.feed()->apply(std::move(change));
    step.print("refresh: model update (window)");
    showFrame(view);
    step.print("refresh: frame (window)");
    auto* feed = shown.find(QStringLiteral("feed"));
    QMetaObject::invokeMethod(feed, "positionViewAtEnd");
    showFrame(view);
    step.print("scroll to the end");
    std::printf("rows in the model %d, delegates built %lld\n", summary.feed()->count(),
                static_cast<long long>(
                    feed->property("contentItem").value<QQuickItem*>()->childItems().size()));
    return 0;
}
