import QtQuick

// Employees as GET /employees lists them, for the people scenes; not a scene itself.
QtObject {
    readonly property var sales: ({ "id": "d1", "name": "Отдел продаж", "leadId": "u2" })
    readonly property var development: ({ "id": "d2", "name": "Отдел разработки", "leadId": "u3" })
    readonly property var employees: [
        { "id": "p1", "fullName": "Соколова Анна Викторовна", "position": "Администратор портала",
          "phone": "+7 (495) 120 45 01", "address": "Москва, ул. Тверская, д. 12, офис 401",
          "createdAt": "2025-03-05T09:05:00+03:00",
          "user": { "id": "u1", "role": "ADMIN", "email": "admin@veltan.ru", "department": null } },
        { "id": "p2", "fullName": "Петров Иван Сергеевич", "position": "Руководитель отдела продаж",
          "phone": "+7 (916) 123 45 67", "address": "",
          "createdAt": "2025-02-11T12:00:00Z",
          "user": { "id": "u2", "role": "MANAGER", "email": "petrov@veltan.ru", "department": sales } },
        { "id": "p3", "fullName": "Орлов Дмитрий Сергеевич",
          "position": "Руководитель отдела разработки", "phone": "+7 (916) 204 17 35",
          "createdAt": "2025-01-20T08:30:00Z",
          "user": { "id": "u3", "role": "MANAGER", "email": "manager@veltan.ru", "department": development } },
        { "id": "p4", "fullName": "Кузнецова Мария Андреевна", "position": "Инженер-программист",
          "phone": "+7 (925) 318 62 90", "address": "Москва, Ленинский проспект, д. 45, кв. 18",
          "createdAt": "2025-03-01T12:00:00Z",
          "user": { "id": "u4", "role": "EMPLOYEE", "email": "employee@veltan.ru", "department": development } },
        { "id": "p5", "fullName": "Васильев Олег", "position": "Менеджер по продажам",
          "createdAt": "2025-03-02T12:00:00Z",
          "user": { "id": "u5", "role": "EMPLOYEE", "email": "vasiliev@veltan.ru", "department": sales } },
        { "id": "p6", "fullName": "Новикова Елена Игоревна с очень длинной фамилией для проверки",
          "position": "Главный бухгалтер, финансовый отдел (R&D) / дирекция",
          "createdAt": "2025-03-03T12:00:00Z",
          "user": { "id": "u6", "role": "EMPLOYEE", "email": "novikova.elena.igorevna@veltan.ru" } }
    ]
}
