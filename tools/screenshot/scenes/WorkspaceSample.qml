import QtQuick

// A portal summary (GET /main) for the workspace scenes; not a scene itself.
QtObject {
    readonly property var answer: ({
        "counts": { "employees": 128, "departments": 12, "news": 47 },
        "recent": {
            "employees": [
                { "id": "e1", "fullName": "Анна Петрова", "position": "Главный бухгалтер",
                  "createdAt": "2025-03-05T09:05:00+03:00" },
                { "id": "e2", "fullName": "Олег Васильев", "position": "Инженер-программист",
                  "createdAt": "2025-03-01T12:00:00Z" }
            ],
            "departments": [
                { "id": "d1", "name": "Отдел продаж", "createdAt": "2025-03-05T06:05:00Z" }
            ],
            "news": [
                { "id": "n1", "title": "Запуск корпоративного портала",
                  "createdAt": "2025-03-04T10:00:00Z" }
            ],
            "knowledge": [
                { "id": "k1", "title": "Как оформить отпуск", "createdAt": "2025-03-03" }
            ]
        }
    })
}
