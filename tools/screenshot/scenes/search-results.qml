// size: 1200x800
import QtQuick
import Veltan.Workspace

// The search section listing one result of each kind for a typed query.
WorkspacePage {
    id: page

    Timer {
        running: true
        interval: 0
        onTriggered: {
            page.navigation.role = "EMPLOYEE"
            page.navigation.fullName = "Иван Смирнов"
            page.navigation.email = "i.smirnov@veltan.com"
            page.navigation.profileId = "3"
            page.navigation.chooseSection("search")
            const search = page.currentScreen.search
            search.queryText = "отпуск"
            search.type = "all"
            search.showAnswer([
                { id: "12", type: "employee", title: "Смирнов Алексей Владимирович",
                  content: "Ведущий инженер-программист, отдел разработки" },
                { id: "4", type: "news", title: "Компания Вельтан открывает новый офис в Казани",
                  content: "<p>С 1 июня начинает работу наш <strong>региональный офис</strong>.</p><br><p>Отпуск &amp; переезд</p>" },
                { id: "9", type: "article", title: "Как оформить отпуск",
                  content: "<p>Ежегодный оплачиваемый отпуск составляет 28 календарных дней.</p><p></p><p>Его можно делить на части.</p>" }
            ])
        }
    }
}
