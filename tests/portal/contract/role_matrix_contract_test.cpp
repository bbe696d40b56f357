/*
 * Checks the portal's rights over real HTTP requests, one role at a time. matrix() pairs each
 * request with the status expected for ADMIN, MANAGER and EMPLOYEE, and the first test sends each
 * row once per role against records that createTargets() has just made through the same API. The
 * rows take the role's token and those records as arguments, so they hold no state apart from a
 * counter for e-mail addresses. The other two tests walk lists of method and path, once without a
 * token and once with ids that match no record.
 */
#include "demo_portal.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace veltan::portal::testing;

namespace {

// Records the matrix acts on, created fresh so that every row finds its target.
struct Targets {
    std::string adminNews;
    std::string managerNews;
    std::string adminArticle;
    // Profile id, the one that /api/employees/<id> takes. The same person's account id is kept
    // apart in otherEmployeeAccount, and the two are not interchangeable.
    std::string otherEmployeeProfile;
    std::string teamMemberProfile;
    // Sent back unchanged by memberUpdate(), so that an edit of the member does not also change
    // the address.
    std::string teamMemberEmail;
    // Account id of the person behind otherEmployeeProfile. The password reset puts it in the path
    // and the new department names it as its lead.
    std::string otherEmployeeAccount;
    // The department in which MANAGER is expected to have rights: the rows that edit it or its
    // member expect 200 for that role, while the same edits on otherDepartment expect 403.
    std::string ownDepartment;
    std::string otherDepartment;
    std::string adminFile;
    std::string employeeFile;
};

// Takes the id from a creation answer. The status is checked with EXPECT because an ASSERT cannot
// be used in a function that returns a value, so after a wrong status the function still goes on
// to read the body.
std::string createdId(const Answer& answer) {
    EXPECT_EQ(answer.status, 201) << answer.body;
    const auto body = answer.json();
    // A file upload answers with an array, one entry per file, and the other creations with a
    // single object. The uploads here send one file each, so the first entry is the right one. The
    // id has to be a JSON string, as get<std::string>() throws on a number.
    return body.is_array() ? body[0]["id"].get<std::string>() : body["id"].get<std::string>();
}

// Makes a full set of records and returns their ids. The token used for each creation matters: it
// decides whose record it is, and the rows on own and another's news depend on that.
Targets createTargets() {
    Targets t;
    const std::vector<Part> news{{"title", "Новость для матрицы"}, {"content", "<p>Текст</p>"}};
    t.adminNews = createdId(api().postParts("/api/news", news, tokenOf("ADMIN")));
    t.managerNews = createdId(api().postParts("/api/news", news, tokenOf("MANAGER")));
    t.adminArticle = createdId(
        api().post("/api/knowledge", {{"title", "Статья для матрицы"}, {"content", "<p>Текст</p>"}},
                   tokenOf("ADMIN")));
    // Both departments are looked up by name and not created, so they have to exist already. Their
    // ids are needed before the two employees below, who are placed in them.
    t.ownDepartment = departmentNamed("Отдел разработки")["id"];
    t.otherDepartment = departmentNamed("Бухгалтерия")["id"];
    const auto other = createEmployee("EMPLOYEE", "other-password", t.otherDepartment);
    t.otherEmployeeProfile = other["profile"]["id"];
    t.otherEmployeeAccount = other["id"];
    const auto member = createEmployee("EMPLOYEE", "member-password", t.ownDepartment);
    t.teamMemberProfile = member["profile"]["id"];
    t.teamMemberEmail = member["email"];
    const std::vector<Part> file{{"files", "x", "матрица.txt", "text/plain"}};
    t.adminFile = createdId(api().postParts("/api/files/upload", file, tokenOf("ADMIN")));
    t.employeeFile = createdId(api().postParts("/api/files/upload", file, tokenOf("EMPLOYEE")));
    return t;
}

// One line of the matrix. The lambdas take auto& parameters, which become const references when
// called through send, so a row cannot change the token or the targets.
struct Row {
    std::string action;
    std::function<Answer(const std::string& token, const Targets& t)> send;
    // Expected status for ADMIN, MANAGER, EMPLOYEE.
    std::array<int, 3> expected;
};

// Numbers the addresses in the "create employee" row. It grows with each request, refused ones
// included, so the addresses run matrix1.<port>@example.com, matrix2.<port>@example.com and so on,
// and none is used twice in a run.
int matrixAccounts = 0;

// A department update names every member it keeps, so the rows pass the current ones.
nlohmann::json departmentUpdate(const std::string& id, const std::string& token) {
    // The list is read with the caller's own token, so the update is built from what that role can
    // see.
    for (const auto& department : api().get("/api/departments", token).json()) {
        if (department["id"] == id) {
            // Set to an array explicitly: a default json value is null and would stay null for a
            // department without employees, where the update should carry [].
            nlohmann::json members = nlohmann::json::array();
            for (const auto& member : department["employees"]) {
                members.push_back(member["id"]);
            }
            // Name and lead go back as they were read, so an allowed update leaves the department
            // as it is and the row tests the permission alone.
            return {{"name", department["name"]},
                    {"leadId", department["leadId"]},
                    {"employees", members}};
        }
    }
    // Reached when the list has no department with this id. The patch then carries an empty
    // object.
    return nlohmann::json::object();
}

// Builds the whole body for a change of the team member. Two rows use it and differ in the role
// alone: with "EMPLOYEE" the manager gets 200, with "ADMIN" 403, which shows that a manager can
// edit the member but not hand out that role.
nlohmann::json memberUpdate(const Targets& t, const std::string& role, const std::string& dept) {
    return {{"name", "Член"},        {"surname", "Команды"}, {"email", t.teamMemberEmail},
            {"position", "Инженер"}, {"role", role},         {"departmentId", dept}};
}

// Builds the table without sending anything; a request goes out when the test calls send. The
// three statuses of a row stand in the order of the roles array in the test, so both have to be
// changed together.
std::vector<Row> matrix() {
    return {
        {"read news", [](auto& k, auto&) { return api().get("/api/news", k); }, {200, 200, 200}},
        {"read employees",
         [](auto& k, auto&) { return api().get("/api/employees", k); },
         {200, 200, 200}},
        {"read files", [](auto& k, auto&) { return api().get("/api/files", k); }, {200, 200, 200}},
        {"update check",
         [](auto& k, auto&) { return api().get("/api/update", k); },
         {200, 200, 200}},
        {"create news",
         [](auto& k, auto&) {
             return api().postParts("/api/news",
                                    {{"title", "Проверка прав"}, {"content", "<p>x</p>"}}, k);
         },
         {201, 201, 403}},
        {"create article",
         [](auto& k, auto&) {
             return api().post("/api/knowledge", {{"title", "Проверка"}, {"content", "<p>x</p>"}},
                               k);
         },
         {201, 201, 403}},
        {"upload image",
         [](auto& k, auto&) {
             return api().postParts("/api/news/upload", {{"file", tinyPng(), "a.png", "image/png"}},
                                    k);
         },
         {201, 201, 403}},
        {"edit own news (manager's)",
         [](auto& k, auto& t) {
             // Read together with the next row: the same change to the same field gives MANAGER
             // 200 on its own news and 403 on the administrator's, so the author decides and not
             // the role alone.
             return api().patchParts("/api/news/" + t.managerNews, {{"pinned", "true"}}, k);
         },
         {200, 200, 403}},
        {"edit another's news (admin's)",
         [](auto& k, auto& t) {
             return api().patchParts("/api/news/" + t.adminNews, {{"pinned", "true"}}, k);
         },
         {200, 403, 403}},
        {"edit another's article",
         [](auto& k, auto& t) {
             // The article is patched as JSON, where pinned is a boolean. The news rows send form
             // parts, where it is the text "true".
             return api().patch("/api/knowledge/" + t.adminArticle, {{"pinned", true}}, k);
         },
         {200, 403, 403}},
        {"create employee",
         [](auto& k, auto&) {
             return api().post("/api/employees",
                               {{"name", "Новый"},
                                {"surname", "Сотрудник"},
                                {"email", "matrix" + std::to_string(++matrixAccounts) + "." +
                                              std::to_string(demoPortal().port()) + "@example.com"},
                                {"position", "Стажер"},
                                {"role", "EMPLOYEE"},
                                {"password", "password-123"}},
                               k);
         },
         {201, 403, 403}},
        {"edit a member of the manager's department",
         [](auto& k, auto& t) {
             return api().patch("/api/employees/" + t.teamMemberProfile,
                                memberUpdate(t, "EMPLOYEE", t.ownDepartment), k);
         },
         {200, 200, 403}},
        {"make a member an administrator",
         [](auto& k, auto& t) {
             return api().patch("/api/employees/" + t.teamMemberProfile,
                                memberUpdate(t, "ADMIN", t.ownDepartment), k);
         },
         {200, 403, 403}},
        {"edit an employee of another department",
         [](auto& k, auto& t) {
             // The address is made from the account id, which is new for each set of targets, so
             // repeated runs of the row do not compete for one address.
             return api().patch("/api/employees/" + t.otherEmployeeProfile,
                                {{"name", "Чужой"},
                                 {"surname", "Сотрудник"},
                                 {"email", "other." + t.otherEmployeeAccount + "@example.com"},
                                 {"position", "Бухгалтер"},
                                 {"role", "EMPLOYEE"},
                                 {"departmentId", t.otherDepartment}},
                                k);
         },
         {200, 403, 403}},
        {"reset another's password",
         [](auto& k, auto& t) {
             // The path takes the account id here, unlike the employee edits, which take the
             // profile id.
             return api().post("/api/employees/change-password/" + t.otherEmployeeAccount,
                               {{"newPassword", "reset-password"}}, k);
         },
         {200, 403, 403}},
        {"edit own department",
         [](auto& k, auto& t) {
             // departmentUpdate() runs first, as an argument, so each role sends one read before
             // the patch whose status is compared.
             return api().patch("/api/departments/" + t.ownDepartment,
                                departmentUpdate(t.ownDepartment, k), k);
         },
         {200, 200, 403}},
        {"edit another department",
         [](auto& k, auto& t) {
             return api().patch("/api/departments/" + t.otherDepartment,
                                departmentUpdate(t.otherDepartment, k), k);
         },
         {200, 403, 403}},
        {"create department",
         [](auto& k, auto& t) {
             // The lead is the freshly created employee's account. ADMIN alone is expected to
             // succeed, so the fixed name is created once in a run of the matrix.
             return api().post("/api/departments",
                               {{"name", "Временный отдел"}, {"leadId", t.otherEmployeeAccount}},
                               k);
         },
         {201, 403, 403}},
        {"upload files",
         [](auto& k, auto&) {
             // The one write in the table that is open to EMPLOYEE.
             return api().postParts("/api/files/upload", {{"files", "z", "z.txt", "text/plain"}},
                                    k);
         },
         {201, 201, 201}},
        {"delete another's file (admin's)",
         [](auto& k, auto& t) { return api().remove("/api/files/" + t.adminFile, k); },
         {200, 403, 403}},
        {"delete the manager's news",
         [](auto& k, auto& t) { return api().remove("/api/news/" + t.managerNews, k); },
         {200, 200, 403}},
        {"delete an employee",
         [](auto& k, auto& t) {
             // Removes the employee by profile id. This works for ADMIN in any order of rows,
             // because the targets are created anew for each request.
             return api().remove("/api/employees/" + t.otherEmployeeProfile, k);
         },
         {200, 403, 403}},
    };
}

} // namespace

TEST(RoleMatrixContract, EveryRoleGetsExactlyItsRights) {
    // The position of a role here is its index into Row::expected.
    const std::array<std::string, 3> roles{"ADMIN", "MANAGER", "EMPLOYEE"};
    for (const Row& row : matrix()) {
        for (std::size_t index = 0; index < roles.size(); ++index) {
            // Fresh targets for every role, so an allowed deletion takes nothing from the next.
            const Answer answer = row.send(tokenOf(roles[index]), createTargets());
            // EXPECT lets the remaining rows and roles run after a mismatch, and the text names
            // the row and role, which the two numbers alone would not tell.
            EXPECT_EQ(answer.status, row.expected[index])
                << row.action << " as " << roles[index] << ": " << answer.body;
            // A refusal has to carry a message that a client can show, not just the status.
            if (answer.status == 403) {
                EXPECT_FALSE(answer.message().empty()) << row.action;
            }
        }
    }
}

// The ids and the "{}" bodies need not be valid: the answer has to be 401 whatever they hold, so
// the token is checked before the record or the body.
TEST(RoleMatrixContract, EveryProtectedEndpointRefusesAMissingToken) {
    const std::vector<std::pair<std::string, std::string>> endpoints = {
        {"GET", "/api/main"},
        {"GET", "/api/update"},
        {"GET", "/api/news"},
        {"GET", "/api/news/1"},
        {"POST", "/api/news"},
        {"PATCH", "/api/news/1"},
        {"DELETE", "/api/news/1"},
        {"POST", "/api/news/upload"},
        {"GET", "/api/knowledge"},
        {"POST", "/api/knowledge"},
        {"GET", "/api/employees"},
        {"GET", "/api/employees/1"},
        {"POST", "/api/employees"},
        {"PATCH", "/api/employees/1"},
        {"DELETE", "/api/employees/1"},
        {"POST", "/api/employees/change-password"},
        {"POST", "/api/employees/change-password/1"},
        {"GET", "/api/departments"},
        {"POST", "/api/departments"},
        {"PATCH", "/api/departments/1"},
        {"DELETE", "/api/departments/1"},
        {"GET", "/api/files"},
        {"POST", "/api/files/upload"},
        {"DELETE", "/api/files/1"},
        {"GET", "/api/files/download/1"},
        {"GET", "/api/search?q=a&type=all"},
    };
    for (const auto& [method, path] : endpoints) {
        // The token argument is left out, which makes this the request of a client that has not
        // signed in.
        const Answer answer = api().send(method, path, "{}", "application/json");
        EXPECT_EQ(answer.status, 401) << method << " " << path;
        EXPECT_FALSE(answer.message().empty()) << method << " " << path;
    }
}

// An id that is not a number counts as unknown too and gives 404, not 400. The PATCH sends an
// empty object, so the missing record has to be reported ahead of anything wrong with the body.
TEST(RoleMatrixContract, UnknownIdsAre404) {
    const std::vector<std::pair<std::string, std::string>> endpoints = {
        {"GET", "/api/news/999999"},           {"GET", "/api/knowledge/999999"},
        {"DELETE", "/api/news/999999"},        {"GET", "/api/employees/999999"},
        {"PATCH", "/api/departments/999999"},  {"DELETE", "/api/files/999999"},
        {"GET", "/api/files/download/999999"}, {"GET", "/api/news/not-a-number"},
    };
    for (const auto& [method, path] : endpoints) {
        // Sent as ADMIN, so that a missing right cannot answer 403 in place of the 404.
        const Answer answer = api().send(method, path, "{}", "application/json", tokenOf("ADMIN"));
        EXPECT_EQ(answer.status, 404) << method << " " << path;
        EXPECT_FALSE(answer.message().empty()) << method << " " << path;
    }
}
