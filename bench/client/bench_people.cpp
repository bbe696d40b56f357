// The employee directory with 10,000 employees: prints the time to read the ~6 MB answer of
// GET /employees, fill the working list, filter it on every keystroke of a search typed letter
// by letter and then erased, choose a department, and draw the card grid while scrolling it.
// Run by hand, offscreen by default.
#include "BenchScene.h"
#include "EmployeeDirectory.h"
#include "FrameTiming.h"
#include "ViewScrolling.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace veltan::ui;
using namespace veltan::org;
using namespace veltan::people;

// A generated JSON answer passes through parsing into an EmployeeDirectory, whose search and
// department filters are then changed step by step. The same directory is afterwards given to a
// QML scene, where its cards model feeds the grid that is drawn and scrolled. The filters are
// cleared before the scene opens, so the grid starts from the unfiltered directory. The plugin
// imports link the static QML modules into the program; without them the scene's import lines
// would find nothing.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_OrgPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PeoplePlugin)

namespace {

constexpr int employees = 10'000;

// The name directory is supplied by main as a property of the scene and must be spelled the same
// there. The object cardsView that main looks up is not named here; it has to come from inside
// EmployeeGrid.
const QByteArray scene = R"(
import QtQuick
import Veltan.Ui
import Veltan.People

Rectangle {
    width: 1200
    height: 800
    color: Theme.pageBackground
    EmployeeGrid {
        objectName: "grid"
        anchors.fill: parent
        anchors.margins: 25
        model: directory.cards
        actionsColumn: true
    }
}
)";

// Employees as the portal lists them, with texts of a realistic length, in 10 departments.
QByteArray answer() {
    const QStringList surnames = {"Иванов", "Петрова", "Сидоров",  "Кузнецова", "Смирнов",
                                  "Попова", "Волков",  "Соколова", "Лебедев",   "Новикова"};
    // Ten surnames and seven names share no factor, so a pair repeats only after 70 employees; the
    // number after the patronymic keeps full names distinct.
    const QStringList names = {"Иван", "Анна", "Пётр", "Мария", "Сергей", "Ольга", "Дмитрий"};
    QJsonArray list;
    for (int i = 0; i < employees; ++i) {
        const QString n = QString::number(i);
        // Ids run from 1 to 10 with 1,000 employees each. The surname follows i % 10 as well, so a
        // department has a single surname: number 3 holds those with i % 10 == 2.
        const QString department = QString::number(i % 10 + 1);
        // The phone groups are padded with zeros to a fixed width, so employee 5 gets 05, 005, 05
        // and 05. One employee in 50 is a manager, 200 in total.
        list.append(QJsonObject{
            {"id", n},
            {"userId", "u" + n},
            {"fullName",
             surnames[i % surnames.size()] + " " + names[i % names.size()] + " Сергеевич" + n},
            {"surname", surnames[i % surnames.size()]},
            {"name", names[i % names.size()]},
            {"patronymic", "Сергеевич"},
            {"position", "Ведущий инженер-программист отдела разработки " + n},
            {"phone", QString("+7 (9%1) %2 %3 %4")
                          .arg(i % 100, 2, 10, QChar('0'))
                          .arg(i % 1000, 3, 10, QChar('0'))
                          .arg(i % 97, 2, 10, QChar('0'))
                          .arg(i % 89, 2, 10, QChar('0'))},
            {"address", "г. Москва, ул. Тверская, д. " + n + ", офис " + QString::number(i % 500) +
                            ", подъезд 2, этаж 4, вход со двора"},
            {"createdAt", "2025-03-05T06:05:00.000Z"},
            {"user",
             QJsonObject{{"id", "u" + n},
                         {"email", "employee" + n + "@veltan-corporation.ru"},
                         {"role", i % 50 ? "EMPLOYEE" : "MANAGER"},
                         {"departmentId", department},
                         {"createdAt", "2025-03-05T06:05:00.000Z"},
                         {"department", QJsonObject{{"id", department},
                                                    {"name", "Отдел номер " + department},
                                                    {"leadId", "u" + department},
                                                    {"createdAt", "2025-01-01T00:00:00.000Z"}}}}},
        });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv) {
    // Must precede QGuiApplication, which picks the platform plugin when constructed. An empty
    // value is treated like an unset one.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // Built with an empty Frame; its data comes from setEmployees below.
    EmployeeDirectory directory(EmployeeDirectory::Frame{});
    directory.setViewerRole(QStringLiteral("ADMIN"));

    // Built before the clock starts, so generating the texts is not part of the reading time.
    const QByteArray body = answer();
    std::printf("%d employees, answer of %.1f MiB\n", employees, double(body.size()) / 1048576);
    QElapsedTimer clock;
    clock.start();
    const QJsonDocument parsed = QJsonDocument::fromJson(body);
    std::printf("%-44s %8.2f ms\n", "read the answer (JSON)", msSince(clock));
    directory.setEmployees(employeesFromJson(parsed.array()));
    std::printf("%-44s %8.2f ms\n", "records, search index and cards", msSince(clock));

    // Typed letter by letter, then erased: each step is one keystroke's whole filtering,
    // including the card model's diff.
    const QString typed = QStringLiteral("иванов иван");
    QList<double> keystrokes;
    // Eleven prefixes, the last being the whole text. The generated full names contain it where i
    // is a multiple of both 10 and 7: 0, 70, 140 and so on up to 9,940, which makes 143 employees.
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        directory.setSearchText(typed.left(length));
        keystrokes.append(msSince(clock));
    }
    // Runs down to length 0, so the search is empty again when the department is chosen. The
    // signed type matters: an unsigned length would never fall below zero.
    for (qsizetype length = typed.size() - 1; length >= 0; --length) {
        directory.setSearchText(typed.left(length));
        keystrokes.append(msSince(clock));
    }
    // Sorted so that the middle entry is the median and the last one the worst. With 22 keystrokes
    // the middle is index 11, the upper of the two central values.
    std::sort(keystrokes.begin(), keystrokes.end());
    std::printf("%-44s %8.2f ms median, %.2f ms worst (%lld keystrokes)\n", "filter per keystroke",
                keystrokes.at(keystrokes.size() / 2), keystrokes.last(),
                static_cast<long long>(keystrokes.size()));
    directory.setDepartmentId(QStringLiteral("3"));
    std::printf("%-44s %8.2f ms (%d cards)\n", "choose a department", msSince(clock),
                directory.cards()->count());
    directory.setDepartmentId(QString());
    std::printf("%-44s %8.2f ms (%d cards)\n", "back to all departments", msSince(clock),
                directory.cards()->count());

    // The scene works on a pointer to the directory, which is declared earlier and so is destroyed
    // after it.
    BenchScene shown(scene, {{QStringLiteral("directory"), QVariant::fromValue(&directory)}},
                     {1200, 800});
    if (!shown.ok()) {
        return 1;
    }
    QQuickWindow& view = shown.window();
    view.show();
    // Restarted after show(), so the figure covers showFrame alone.
    clock.restart();
    showFrame(view);
    std::printf("%-44s %8.2f ms\n", "first frame of the grid", msSince(clock));
    auto* cardsView = shown.find(QStringLiteral("cardsView"));
    QList<double> frames;
    for (int step = 0; step < 200; ++step) {
        ViewScrolling::scrollBy(cardsView, 100);
        // The clock restarts between the scroll and the frame, so work done inside scrollBy itself
        // is not in the figure. The 200 steps ask for 20,000 px in total.
        clock.restart();
        showFrame(view);
        frames.append(msSince(clock));
    }
    std::sort(frames.begin(), frames.end());
    std::printf("%-44s %8.2f ms median, %.2f ms worst (200 frames, 100 px each)\n",
                "scroll frame of the grid", frames.at(frames.size() / 2), frames.last());
    // Sets the size of the model beside the number of items under the view's contentItem. A view
    // that builds delegates only near its visible part keeps the second number far below the
    // first.
    std::printf("cards in the model %d, delegates built %lld\n", directory.cards()->count(),
                static_cast<long long>(
                    cardsView->property("contentItem").value<QQuickItem*>()->childItems().size()));
    return 0;
}
