#include "demo_portal.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace veltan::portal::testing;

namespace {

std::vector<std::string> memberIds(const nlohmann::json& department) {
    std::vector<std::string> ids;
    for (const auto& member : department["employees"]) {
        ids.push_back(member["id"]);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST(DepartmentContract, ListHasLeadsWithContactsAndMembers) {
    const auto departments = api().get("/api/departments", tokenOf("EMPLOYEE")).json();
    ASSERT_TRUE(departments.is_array());
    ASSERT_GE(departments.size(), 5u);
    for (const auto& department : departments) {
        EXPECT_TRUE(department["id"].is_string());
        EXPECT_TRUE(department["name"].is_string());
        ASSERT_TRUE(department["lead"].is_object()) << department["name"];
        EXPECT_EQ(department["lead"]["id"], department["leadId"]);
        EXPECT_TRUE(department["lead"]["email"].is_string());
        EXPECT_TRUE(department["lead"]["phone"].is_string());
        EXPECT_TRUE(department["lead"]["profile"]["fullName"].is_string());
        ASSERT_TRUE(department["employees"].is_array());
        for (const auto& member : department["employees"]) {
            EXPECT_TRUE(member["id"].is_string());
            EXPECT_TRUE(member["profile"]["fullName"].is_string());
            EXPECT_TRUE(member["profile"]["position"].is_string());
        }
    }
}

TEST(DepartmentContract, CreateUpdateAndDelete) {
    const auto lead = createEmployee("MANAGER", "lead-password");
    const auto first = createEmployee("EMPLOYEE", "member-password");
    const auto second = createEmployee("EMPLOYEE", "member-password");
    const std::string leadId = lead["id"];

    const Answer created = api().post("/api/departments",
                                      {{"name", "Отдел качества"},
                                       {"leadId", leadId},
                                       {"employees", {first["id"], second["id"]}}},
                                      tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201) << created.body;
    const auto department = created.json();
    const std::string id = department["id"];
    EXPECT_EQ(department["name"], "Отдел качества");
    EXPECT_EQ(department["leadId"], leadId);
    EXPECT_EQ(department["lead"]["profile"]["fullName"], lead["profile"]["fullName"]);
    auto expected = std::vector<std::string>{leadId, first["id"], second["id"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(memberIds(department), expected);

    // Members left out of an update leave the department; the lead stays in it.
    const Answer updated =
        api().patch("/api/departments/" + id,
                    {{"name", "Отдел качества и контроля"}, {"leadId", leadId}}, tokenOf("ADMIN"));
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(updated.json()["name"], "Отдел качества и контроля");
    EXPECT_EQ(memberIds(updated.json()), std::vector<std::string>{leadId});

    // The lead may edit the department they head.
    const SignIn leadSession = api().signIn(lead["email"], "lead-password");
    EXPECT_EQ(
        api()
            .patch("/api/departments/" + id,
                   {{"name", "Отдел контроля"}, {"leadId", leadId}, {"employees", {first["id"]}}},
                   leadSession.accessToken)
            .status,
        200);

    ASSERT_EQ(api().remove("/api/departments/" + id, tokenOf("ADMIN")).status, 200);
    EXPECT_EQ(api()
                  .patch("/api/departments/" + id, {{"name", "Нет"}, {"leadId", leadId}},
                         tokenOf("ADMIN"))
                  .status,
              404);
    const auto firstRecord =
        api()
            .get("/api/employees/" + first["profile"]["id"].get<std::string>(), tokenOf("ADMIN"))
            .json();
    EXPECT_TRUE(firstRecord["user"]["department"].is_null());
}
