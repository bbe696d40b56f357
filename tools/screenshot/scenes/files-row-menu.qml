// size: 1200x800
import QtQuick
import Veltan.Workspace

// The files section with a list of files and the second row's menu open.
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
            page.navigation.chooseSection("folders")
            const library = page.currentScreen.library
            library.showAnswer([
                { id: "1", title: "Регламент отпусков.txt", extension: "txt", size: 412,
                  createdAt: "2025-03-05T06:05:00Z", user: { id: "1", profile: null } },
                { id: "2", title: "Отчёт за первый квартал 2025 года.pdf", extension: "pdf",
                  size: 2457600, createdAt: "2025-03-04T09:15:00Z",
                  user: { id: "7", profile: { fullName: "Петрова Анна Сергеевна" } } },
                { id: "3", title: "Смета на оборудование.xlsx", extension: "xlsx", size: 48640,
                  createdAt: "2025-02-27T12:00:00Z",
                  user: { id: "8", profile: { fullName: "Соколов Пётр Андреевич" } } },
                { id: "4", title: "Логотип.png", extension: "PNG", size: 1048575,
                  createdAt: "2025-02-20T08:30:00Z", user: { id: "1", profile: null } },
                { id: "5", title: "Договор поставки.docx", extension: "docx", size: 0,
                  createdAt: "2025-02-11T16:45:00Z",
                  user: { id: "9", profile: { fullName: "Кузнецова Мария Олеговна" } } }
            ])
            library.toggleMenu("2")
        }
    }
}
