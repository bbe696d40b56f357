/*
 * Serves the employee records and the two ways of changing a password over HTTP. Handlers
 * authenticate first, load the stored record where a rule depends on it, check the rights and then
 * write. Most routes with an id take a profile id, but the password reset takes an account id, and
 * the two must not be mixed up. A password change also closes sessions, so it touches the account
 * store and the session store in a fixed order.
 */
#include "api/access_rules.h"
#include "api/handler_binding.h"
#include "api/input_rules.h"
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "api/sign_in_attempt.h"
#include "api/storage_conflicts.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "http/request_body.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

constexpr std::size_t kPositionMax = 200;
constexpr std::size_t kPhoneMax = 40;
constexpr std::size_t kAddressMax = 2000;

// The employee form sends every field it has; optional ones it leaves out were cleared by the
// user, so an update stores them empty (the same body shape serves create and update).
EmployeeFields readEmployeeFields(const JsonBody& body) {
    EmployeeFields fields;
    fields.name = requiredNamePart(body.optionalString("name", "Имя"), "Имя");
    fields.surname = requiredNamePart(body.optionalString("surname", "Фамилия"), "Фамилия");
    fields.patronymic = optionalNamePart(body.optionalString("patronymic", "Отчество"), "Отчество");
    fields.email = checkedEmail(body.optionalString("email", "Почта"));
    fields.position =
        requiredLine(body.optionalString("position", "Должность"), "Должность", kPositionMax);
    fields.role = checkedRole(body.optionalString("role", "Роль"));
    fields.phone = optionalLine(body.optionalString("phone", "Телефон"), "Телефон", kPhoneMax);
    fields.address = optionalLine(body.optionalString("address", "Адрес"), "Адрес", kAddressMax);
    fields.departmentId = optionalId(body.optionalString("departmentId", "Отдел"), "Отдел");
    return fields;
}

// Keeps no state between requests beyond the reference to the context, which must outlive the
// handlers.
class EmployeeHandlers {
public:
    explicit EmployeeHandlers(PortalContext& context) : context_(context) {}

    void list(const Request& request, Response& response) {
        context_.sendKept(context_.authenticator.requireCaller(request), request, response,
                          KeptAnswerKind::Employees);
    }

    void show(const Request& request, Response& response) {
        // Called only for its 401; any signed-in caller may see any employee, so the result is
        // dropped.
        context_.authenticator.requireCaller(request);
        sendJson(response, employeeJson(existing(request.matches[1])));
    }

    void create(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!isAdmin(caller)) {
            throw forbidden("Добавлять сотрудников может только администратор");
        }
        const JsonBody body(request);
        NewEmployee employee;
        employee.fields = readEmployeeFields(body);
        // Checked before hashing, so a rejected password costs no hashing work, and only the hash
        // goes into the record passed to storage.
        const std::string password =
            checkedPassword(body.optionalString("password", "Пароль"), "Пароль");
        employee.passwordHash = context_.hasher.hash(password);
        employee.createdAt = currentTimeMs();
        const EmployeeRecord created = withStorageConflicts(
            [&] { return context_.storage.employees.createEmployee(employee); });
        sendJson(response, createdAccountJson(created), 201);
    }

    // Applies three rules in turn: may the caller edit this person at all, may they give the new
    // role, and may they choose the new department. The first two compare against the stored
    // record, so it is loaded before the body is read.
    void update(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        const EmployeeRecord current = existing(request.matches[1]);
        if (!mayEditEmployee(caller, current)) {
            throw forbidden("Недостаточно прав для изменения этого сотрудника");
        }
        const EmployeeFields fields = readEmployeeFields(JsonBody(request));
        // Uses the role from the request against the stored one. mayEditEmployee saw only the
        // stored role and would let a manager raise an EMPLOYEE to ADMIN.
        if (!mayAssignRole(caller, current, fields.role)) {
            throw forbidden("Назначать роль администратора может только администратор");
        }
        // isAdmin is tested here as well so that the lookup of led departments is skipped for
        // administrators.
        if (!isAdmin(caller) &&
            !mayAssignDepartment(caller, fields.departmentId,
                                 context_.storage.departments.departmentsLedBy(caller.id()))) {
            throw forbidden("Руководитель может переводить сотрудников только в свой отдел");
        }
        const auto updated = withStorageConflicts(
            [&] { return context_.storage.employees.updateEmployee(current.profile.id, fields); });
        // Empty when the employee was deleted between the load above and this write.
        if (!updated) {
            throw notFound("Сотрудник не найден");
        }
        sendJson(response, employeeJson(*updated));
    }

    void remove(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!isAdmin(caller)) {
            throw forbidden("Удалять сотрудников может только администратор");
        }
        const EmployeeRecord current = existing(request.matches[1]);
        // The address holds a profile id while the caller is known by account id, so the record
        // has to be loaded to compare the two.
        if (current.account.id == caller.id()) {
            throw forbidden("Вы не можете удалить себя");
        }
        if (!context_.storage.employees.deleteEmployee(current.profile.id)) {
            throw notFound("Сотрудник не найден");
        }
        sendMessage(response, 200, "Сотрудник удалён");
    }

    // Changing one's own password keeps the session it is made from and ends all others.
    void changeOwnPassword(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        // The new password is validated before an attempt is reserved, so one that breaks the
        // rules does not count against the sign-in throttle.
        const JsonBody body(request);
        const std::string oldPassword = body.requiredString("password", "Текущий пароль");
        const std::string newPassword =
            checkedPassword(body.optionalString("newPassword", "Новый пароль"), "Новый пароль");
        // A stolen access token must not become a way around the sign-in throttle.
        reserveSignInAttempt(context_, caller.account.email, request.remoteAddress, response);
        const auto storedHash = context_.storage.accounts.passwordHash(caller.id());
        // A missing hash, as when the account is gone, gets the same reply as a wrong password.
        if (!storedHash || !context_.hasher.verify(*storedHash, oldPassword)) {
            throw badRequest("Неверный текущий пароль");
        }
        // Reached only after the old password was verified; recording it earlier would let wrong
        // guesses count as successes.
        context_.loginThrottle.recordSuccess(caller.account.email, request.remoteAddress);
        // Stored before the sessions are closed. In the reverse order someone could sign in with
        // the old password between the two steps and keep that session.
        context_.storage.accounts.setPasswordHash(caller.id(), context_.hasher.hash(newPassword));
        context_.storage.sessions.closeSessions(caller.id(), caller.sessionId);
        sendMessage(response, 200, "Пароль изменён");
    }

    // An administrator's reset ends every session of that account.
    void resetPassword(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!isAdmin(caller)) {
            throw forbidden("Менять пароли других пользователей может только администратор");
        }
        // This is an account id, unlike the profile id in the other employee routes, and it goes
        // to the account store directly.
        const std::string accountId = request.matches[1];
        const JsonBody body(request);
        const std::string newPassword =
            checkedPassword(body.optionalString("newPassword", "Новый пароль"), "Новый пароль");
        // The result tells whether the account exists, so an unknown id ends in 404 before any
        // session is closed.
        if (!context_.storage.accounts.setPasswordHash(accountId,
                                                       context_.hasher.hash(newPassword))) {
            throw notFound("Пользователь не найден");
        }
        // No session is passed as an exception, so an administrator who resets their own password
        // here is signed out too.
        context_.storage.sessions.closeSessions(accountId, std::nullopt);
        sendMessage(response, 200, "Пароль изменён");
    }

private:
    // Looks up by profile id and throws 404 when there is no such employee, so callers can use the
    // record without a test.
    EmployeeRecord existing(const std::string& profileId) {
        return foundOr404(context_.storage.employees.findEmployee(profileId),
                          "Сотрудник не найден");
    }

    PortalContext& context_;
};

} // namespace

void registerEmployeeRoutes(Router& server, PortalContext& context) {
    // Ties the kind that list() sends to the query and the JSON form it is built from; a different
    // kind in either place would break the listing.
    context.keepList(
        KeptAnswerKind::Employees, [&context] { return context.storage.employees.listEmployees(); },
        employeeJson);
    auto handlers = std::make_shared<EmployeeHandlers>(context);
    const auto bind = [&handlers](auto method) { return bindHandler(handlers, method); };
    server.Get("/api/employees", bind(&EmployeeHandlers::list));
    server.Post("/api/employees", bind(&EmployeeHandlers::create));
    server.Post("/api/employees/change-password", bind(&EmployeeHandlers::changeOwnPassword));
    // Needs one more path segment than the route above, so the two POST addresses cannot match the
    // same request.
    server.Post(R"(/api/employees/change-password/([^/]+))",
                bind(&EmployeeHandlers::resetPassword));
    server.Get(R"(/api/employees/([^/]+))", bind(&EmployeeHandlers::show));
    server.Patch(R"(/api/employees/([^/]+))", bind(&EmployeeHandlers::update));
    server.Delete(R"(/api/employees/([^/]+))", bind(&EmployeeHandlers::remove));
}

} // namespace veltan::portal
