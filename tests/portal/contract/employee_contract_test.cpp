/*
 * Checks the employee endpoints on the shared demo portal: listing, creating, editing and
 * deleting, with the limits set for managers. Two JSON shapes are involved. Creating answers the
 * account with its profile nested inside, while listing, reading and editing answer the profile
 * record with the account nested under "user". Tests therefore take the profile id from the
 * created account to build the path and later look for role and department under "user".
 */
#include "demo_portal.h"

#include <gtest/gtest.h>

using namespace veltan::portal::testing;

namespace {

// Covers the fields that list, single read and edit have in common. The checks are not fatal, so
// one bad record reports each field that is wrong.
void expectEmployeeRecord(const nlohmann::json& record) {
    EXPECT_TRUE(record["id"].is_string());
    EXPECT_TRUE(record["fullName"].is_string());
    EXPECT_TRUE(record["position"].is_string());
    EXPECT_TRUE(record["createdAt"].is_string());
    EXPECT_TRUE(record["user"]["id"].is_string());
    EXPECT_TRUE(record["user"]["email"].is_string());
    EXPECT_TRUE(record["user"]["role"].is_string());
    // Asks for the key alone, because the value is null for a person without a department.
    EXPECT_TRUE(record["user"].contains("department"));
}

} // namespace

TEST(EmployeeContract, ListAndSingleRecordCarryUserAndDepartment) {
    const auto list = api().get("/api/employees", tokenOf("EMPLOYEE")).json();
    ASSERT_TRUE(list.is_array());
    // A lower bound, as other tests add accounts to this portal.
    EXPECT_GE(list.size(), 40u);
    for (const auto& record : list) {
        expectEmployeeRecord(record);
    }
    // A full sign-in instead of the cached token, because the user's own ids are needed for the
    // comparison.
    const SignIn employee = signInAs("EMPLOYEE");
    const std::string profileId = employee.user["profile"]["id"];
    const Answer single = api().get("/api/employees/" + profileId, employee.accessToken);
    ASSERT_EQ(single.status, 200);
    const auto record = single.json();
    expectEmployeeRecord(record);
    EXPECT_EQ(record["user"]["id"], employee.user["id"]);
    EXPECT_EQ(record["user"]["department"]["name"], "Отдел разработки");
    // Ties the two demo accounts together: the manager heads the employee's department, and the
    // tests of a manager's rights build on that.
    EXPECT_EQ(record["user"]["department"]["leadId"], signInAs("MANAGER").user["id"]);
    EXPECT_EQ(api().get("/api/employees/999999", employee.accessToken).status, 404);
    // An id that is not a number is treated like one that does not exist, not as a malformed
    // request.
    EXPECT_EQ(api().get("/api/employees/abc", employee.accessToken).status, 404);
}

TEST(EmployeeContract, CreateAnswersTheAccountWithProfileAndDepartment) {
    const std::string departmentId = departmentNamed("Маркетинг")["id"];
    const Answer created = api().post("/api/employees",
                                      {{"name", "Иван"},
                                       {"surname", "Петров"},
                                       {"patronymic", "Ильич"},
                                       {"email", "ivan.petrov.create@example.com"},
                                       {"position", "Маркетолог"},
                                       {"role", "EMPLOYEE"},
                                       {"password", "initial-password"},
                                       {"departmentId", departmentId},
                                       {"phone", "+7 (999) 123 45 67"},
                                       {"address", "Москва"}},
                                      tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201) << created.body;
    const auto account = created.json();
    EXPECT_TRUE(account["id"].is_string());
    EXPECT_EQ(account["role"], "EMPLOYEE");
    EXPECT_EQ(account["email"], "ivan.petrov.create@example.com");
    EXPECT_EQ(account["department"]["id"], departmentId);
    // Surname, name and patronymic in that order, joined by spaces, although the request sends
    // them as separate fields.
    EXPECT_EQ(account["profile"]["fullName"], "Петров Иван Ильич");
    EXPECT_EQ(account["profile"]["position"], "Маркетолог");
    EXPECT_EQ(account["profile"]["phone"], "+7 (999) 123 45 67");
    EXPECT_EQ(account["profile"]["address"], "Москва");
    EXPECT_TRUE(account["profile"]["createdAt"].is_string());

    // The address differs from the first in letter case alone, and the other fields are valid, so
    // the 409 shows that e-mails are compared without regard to case.
    const Answer duplicate = api().post("/api/employees",
                                        {{"name", "Иван"},
                                         {"surname", "Двойников"},
                                         {"email", "IVAN.PETROV.CREATE@example.com"},
                                         {"position", "Маркетолог"},
                                         {"role", "EMPLOYEE"},
                                         {"password", "initial-password"}},
                                        tokenOf("ADMIN"));
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_FALSE(duplicate.message().empty());
}

TEST(EmployeeContract, UpdateAnswersTheEmployeeRecordAndClearsLeftOutFields) {
    const auto account = createEmployee("EMPLOYEE", "some-password");
    const std::string profileId = account["profile"]["id"];
    // Sends the account's own e-mail again, which must not count as a duplicate of itself.
    const Answer updated = api().patch("/api/employees/" + profileId,
                                       {{"name", "Пётр"},
                                        {"surname", "Обновлённый"},
                                        {"email", account["email"]},
                                        {"position", "Старший тестировщик"},
                                        {"role", "MANAGER"},
                                        {"phone", "+7 (900) 000 00 01"}},
                                       tokenOf("ADMIN"));
    ASSERT_EQ(updated.status, 200) << updated.body;
    const auto record = updated.json();
    expectEmployeeRecord(record);
    EXPECT_EQ(record["id"], profileId);
    // No patronymic was sent, and the full name has no trailing space in its place.
    EXPECT_EQ(record["fullName"], "Обновлённый Пётр");
    EXPECT_EQ(record["user"]["role"], "MANAGER");
    EXPECT_EQ(record["phone"], "+7 (900) 000 00 01");

    // The form leaves out a phone the user cleared.
    const Answer cleared = api().patch("/api/employees/" + profileId,
                                       {{"name", "Пётр"},
                                        {"surname", "Обновлённый"},
                                        {"email", account["email"]},
                                        {"position", "Старший тестировщик"},
                                        {"role", "MANAGER"}},
                                       tokenOf("ADMIN"));
    ASSERT_EQ(cleared.status, 200);
    // An edit replaces the whole form, so the missing phone is emptied; the answer gives an empty
    // string, not null.
    EXPECT_EQ(cleared.json()["phone"], "");
}

TEST(EmployeeContract, DeleteRemovesTheAccountButNobodyDeletesThemselves) {
    // Looks through the whole list, so the deletion is checked there as well as by a direct read
    // of the record.
    const auto listed = [](const std::string& profileId) {
        for (const auto& record : api().get("/api/employees", tokenOf("ADMIN")).json()) {
            if (record["id"] == profileId) {
                return true;
            }
        }
        return false;
    };
    const auto account = createEmployee("EMPLOYEE", "some-password");
    const std::string profileId = account["profile"]["id"];
    // Without this check the later "not listed" would also pass for an account that never
    // appeared.
    EXPECT_TRUE(listed(profileId));
    // The session is opened before the deletion, so that its token can be tried afterwards.
    const SignIn session = api().signIn(account["email"], "some-password");
    ASSERT_EQ(api().remove("/api/employees/" + profileId, tokenOf("ADMIN")).status, 200);
    EXPECT_EQ(api().get("/api/employees/" + profileId, tokenOf("ADMIN")).status, 404);
    EXPECT_FALSE(listed(profileId));
    // A token issued earlier must stop working together with its account.
    EXPECT_EQ(api().get("/api/main", session.accessToken).status, 401);

    // This is the shared demo administrator. Were the request to succeed, the token other tests
    // get from tokenOf("ADMIN") would stop working too.
    const SignIn admin = signInAs("ADMIN");
    const Answer self = api().remove(
        "/api/employees/" + admin.user["profile"]["id"].get<std::string>(), admin.accessToken);
    EXPECT_EQ(self.status, 403);
    EXPECT_EQ(self.message(), "Вы не можете удалить себя");
}

TEST(EmployeeContract, ManagerEditsOwnDepartmentWithinLimits) {
    const SignIn manager = signInAs("MANAGER");
    const std::string ownDepartment = departmentNamed("Отдел разработки")["id"];
    const std::string otherDepartment = departmentNamed("Бухгалтерия")["id"];
    const auto member = createEmployee("EMPLOYEE", "some-password", ownDepartment);
    const std::string path = "/api/employees/" + member["profile"]["id"].get<std::string>();
    // A complete form that the manager may send. The variants below change one field each, so a
    // refusal points to that field.
    const nlohmann::json base{{"name", "Тест"},           {"surname", "Подчиненный"},
                              {"email", member["email"]}, {"position", "Разработчик"},
                              {"role", "EMPLOYEE"},       {"departmentId", ownDepartment}};

    // Shows that the unchanged form is accepted, without which the two refusals would prove
    // little.
    EXPECT_EQ(api().patch(path, base, manager.accessToken).status, 200);
    auto promoted = base;
    promoted["role"] = "ADMIN";
    EXPECT_EQ(api().patch(path, promoted, manager.accessToken).status, 403);
    // Copied from the base and not from the promoted form, so the role is back to EMPLOYEE and the
    // department is the one difference.
    auto moved = base;
    moved["departmentId"] = otherDepartment;
    const Answer refused = api().patch(path, moved, manager.accessToken);
    EXPECT_EQ(refused.status, 403);
    EXPECT_FALSE(refused.message().empty());
    // The refused changes left nothing behind.
    const auto stored = api().get(path, manager.accessToken).json();
    EXPECT_EQ(stored["user"]["role"], "EMPLOYEE");
    EXPECT_EQ(stored["user"]["department"]["id"], ownDepartment);
}
