import QtQuick

// News items and articles as GET /news and GET /knowledge list them, for the publication
// scenes; not a scene itself.
QtObject {
    readonly property var admin: ({ "profile": { "fullName": "Соколова Анна Викторовна" } })
    readonly property var news: [
        { "id": 1, "title": "Компания Вельтан открывает новый офис в Казани", "pinned": true,
          "content": "<p>Новый офис на 120 рабочих мест откроется в марте.</p><p></p><p>Переезд первых команд начнётся<br>уже на следующей неделе.</p>",
          "category": "events", "tags": ["офис", "Казань", "переезд"], "authorId": 1,
          "author": admin, "createdAt": "2025-03-05T09:05:00+03:00" },
        { "id": 2, "title": "Итоги первого квартала", "content": "<p>Выручка выросла на 18 %.</p>",
          "category": "achievements", "tags": ["итоги"], "authorId": 1, "author": admin,
          "createdAt": "2025-03-04T12:00:00Z" },
        { "id": 3, "title": "Интервью с руководителем отдела разработки",
          "content": "<p>О том, как команда перешла на новый стек и что изменилось за год работы, рассказывает руководитель отдела.</p>",
          "category": "interview", "authorId": "7",
          "author": { "profile": { "fullName": "Орлов Дмитрий Сергеевич" } },
          "createdAt": "2025-03-03T12:00:00Z" },
        { "id": 4, "title": "Пресс-релиз: новый продукт", "content": "<p>Мы выпустили CRM 2.0.</p>",
          "category": "press", "tags": ["продукт", "релиз"], "authorId": 1,
          "createdAt": "2025-03-02T12:00:00Z" },
        { "id": 5, "title": "Корпоративный турнир по настольному теннису",
          "content": "<p>Запись открыта до пятницы.</p>", "category": "all", "authorId": 1,
          "author": admin, "createdAt": "2025-03-01T12:00:00Z" }
    ]
    readonly property var articles: [
        { "id": 11, "title": "Регламент оформления отпусков", "category": "regulations",
          "content": "<p>Заявление подаётся<br>за две недели.</p>", "tags": ["отпуск", "HR"],
          "authorId": 1, "author": admin, "createdAt": "2025-02-05T09:05:00Z", "pinned": true },
        { "id": 12, "title": "Как подключиться к VPN", "category": "instructions",
          "content": "<p>Установите клиент.</p><p>Введите адрес сервера.</p>", "authorId": 1,
          "author": admin, "createdAt": "2025-02-04T09:05:00Z" },
        { "id": 13, "title": "Брендбук 2025", "category": "brandbooks",
          "content": "<p>Цвета, шрифты и логотип.</p>", "authorId": 1, "author": admin,
          "createdAt": "2025-02-03T09:05:00Z" },
        { "id": 14, "title": "Шаблон коммерческого предложения", "category": "templates",
          "content": "<p>Скачайте шаблон в разделе файлов.</p>", "authorId": "7",
          "createdAt": "2025-02-02T09:05:00Z" }
    ]
}
