/*
 * Fills portal.db with generated company data, writing straight to the storage objects from one
 * thread. seedCompany creates the administrator first, then each department together with its
 * lead, then the remaining employees and the news, and ends with a checkpoint. employeeFields
 * derives a person from the index and role alone, so equal counts give the same people on every
 * run, while creation times count back from the moment of seeding.
 */
#include "bench_seed.h"

#include "api/access_rules.h"
#include "security/password_hasher.h"
#include "storage/sqlite/sqlite_storage.h"
#include "text/clock.h"

#include <array>
#include <vector>

namespace veltan::portal::bench {

namespace {

constexpr std::array kSurnames = {"Иванов",  "Смирнов", "Кузнецов", "Попов",   "Васильев",
                                  "Петров",  "Соколов", "Михайлов", "Новиков", "Федоров",
                                  "Морозов", "Волков",  "Алексеев", "Лебедев", "Семенов"};
constexpr std::array kNames = {"Иван",   "Алексей", "Сергей", "Дмитрий", "Андрей",
                               "Михаил", "Никита",  "Павел",  "Роман",   "Олег"};
constexpr std::array kPositions = {"Инженер", "Менеджер по продажам", "Аналитик", "Бухгалтер",
                                   "Специалист по подбору персонала"};

EmployeeFields employeeFields(int index, const std::string& role) {
    EmployeeFields fields;
    fields.surname = kSurnames[static_cast<std::size_t>(index) % kSurnames.size()];
    // 15 is the number of surnames, so the given name advances after each full pass over them:
    // index 14 still has the first name, index 15 pairs the first surname with the second name.
    // Pairs repeat from index 150. A longer surname list needs a new divisor here.
    fields.name = kNames[static_cast<std::size_t>(index / 15) % kNames.size()];
    fields.patronymic = "Петрович";
    fields.email = "employee" + std::to_string(index) + "@bench.example";
    fields.position = kPositions[static_cast<std::size_t>(index) % kPositions.size()];
    // The middle group keeps three digits: index 0 gives 100, index 899 gives 999, index 900
    // starts again at 100.
    fields.phone = "+7 (900) " + std::to_string(100 + index % 900) + " 00 00";
    fields.address = "Москва, ул. Тестовая, д. " + std::to_string(index % 200);
    fields.role = role;
    return fields;
}

} // namespace

void seedCompany(const std::filesystem::path& dataDirectory, int employees, int news,
                 const std::string& adminEmail, const std::string& adminPassword,
                 int departmentCount) {
    std::filesystem::create_directories(dataDirectory);
    sqlite::SqliteStorage database(dataDirectory / "portal.db");
    Storage storage = database.storage();
    const PasswordHasher hasher(HashCost::Fast);
    // Hashed once and stored for every employee, so the cost of hashing does not grow with their
    // number.
    const std::string sharedHash = hasher.hash("bench-employee-password");
    const Millis now = currentTimeMs();

    storage.accounts.createAccount(adminEmail, hasher.hash(adminPassword), std::string(kRoleAdmin),
                                   now);
    std::vector<Id> departments;
    for (int index = 0; index < departmentCount; ++index) {
        // The lead is created before the department because the department record takes the lead's
        // account id.
        const EmployeeRecord lead = storage.employees.createEmployee(
            NewEmployee{employeeFields(index, std::string(kRoleManager)), sharedHash, now});
        departments.push_back(
            storage.departments
                .createDepartment(
                    DepartmentFields{"Отдел " + std::to_string(index + 1), lead.account.id, {}},
                    now)
                .summary.id);
    }
    // Numbering continues after the leads, which keeps the e-mail addresses unique and counts the
    // leads among the employees. With 20 departments, index 20 joins the first and index 39 the
    // last.
    for (int index = departmentCount; index < employees; ++index) {
        EmployeeFields fields = employeeFields(index, std::string(kRoleEmployee));
        fields.departmentId = departments[static_cast<std::size_t>(index) % departments.size()];
        storage.employees.createEmployee(NewEmployee{fields, sharedHash, now - index * 60'000LL});
    }
    for (int index = 0; index < news; ++index) {
        PublicationFields item;
        item.title = "Новость " + std::to_string(index + 1) + ": итоги недели отдела";
        item.content = "<p>Коллеги, в отделе " + std::to_string(index % departmentCount + 1) +
                       " завершён этап проекта. Спасибо всем, кто участвовал, и до встречи на "
                       "общем собрании в пятницу.</p>";
        item.category = "Компания";
        item.tags = {"итоги", "отдел"};
        // The LL suffix makes the product 64-bit: at one hour per item, a 32-bit int would
        // overflow from index 597.
        storage.publications.createPublication(PublicationKind::News, item, std::nullopt,
                                               now - index * 3'600'000LL);
    }
    database.checkpoint();
}

} // namespace veltan::portal::bench
