/*
 * Serves listing, creating, changing and deleting departments over HTTP. Handlers that change data
 * first establish the caller, then apply the access rules, and only then write to storage.
 * Registration also tells the context how to build the kept department list that list() sends.
 * Refusals and missing records leave a handler as exceptions, so the code after a check can rely
 * on it having passed.
 */
#include "api/access_rules.h"
#include "api/handler_binding.h"
#include "api/input_rules.h"
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "api/storage_conflicts.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "http/request_body.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

constexpr std::size_t kNameMax = 200;

// The department form always sends the name and the head; members it leaves out were all
// removed by the user, so a missing list means "no members besides the head".
DepartmentFields readDepartmentFields(const Request& request) {
    const JsonBody body(request);
    DepartmentFields fields;
    fields.name = requiredLine(body.optionalString("name", "Название"), "Название", kNameMax);
    const auto lead = optionalId(body.optionalString("leadId", "Руководитель"), "Руководитель");
    // Checked before the dereference below, so the fields returned always carry a head.
    if (!lead) {
        throw badRequest("Не выбран руководитель отдела");
    }
    fields.leadId = *lead;
    fields.memberIds =
        body.optionalStringList("employees", "Сотрудники").value_or(std::vector<std::string>{});
    return fields;
}

// Holds nothing but a reference to the context, so one instance can serve all four routes as long
// as the context outlives it.
class DepartmentHandlers {
public:
    explicit DepartmentHandlers(PortalContext& context) : context_(context) {}

    // The caller is passed on, not just checked, because it carries the data version that the kept
    // answer must be at least as new as.
    void list(const Request& request, Response& response) {
        context_.sendKept(context_.authenticator.requireCaller(request), request, response,
                          KeptAnswerKind::Departments);
    }

    void create(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        // Tested before the body is read, so a caller without the right gets the refusal whatever
        // the body holds.
        if (!isAdmin(caller)) {
            throw forbidden("Создавать отделы может только администратор");
        }
        const DepartmentFields fields = readDepartmentFields(request);
        const DepartmentRecord created = withStorageConflicts(
            [&] { return context_.storage.departments.createDepartment(fields, currentTimeMs()); });
        sendJson(response, departmentJson(created), 201);
    }

    // The order matters: the stored department decides who may edit at all, and only then are the
    // new fields read and compared with it. An unknown id therefore gives 404 before the caller's
    // rights are looked at.
    void update(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        const DepartmentRecord current = existing(request.matches[1]);
        if (!mayEditDepartment(caller, current.summary)) {
            throw forbidden("Изменять отдел может только администратор или его руководитель");
        }
        const DepartmentFields fields = readDepartmentFields(request);
        // mayEditDepartment alone is not enough: without this second check a head could hand over
        // the department or pull people out of others. The named accounts are loaded for
        // administrators too, since arguments are evaluated before the call.
        if (!mayPlaceMembers(caller, current, fields, namedAccounts(fields))) {
            throw forbidden("Руководитель не меняет руководителя отдела, не забирает сотрудников "
                            "из других отделов и не распоряжается администраторами");
        }
        const auto updated = withStorageConflicts([&] {
            return context_.storage.departments.updateDepartment(current.summary.id, fields);
        });
        // The department existed when it was loaded above, but another request may have deleted it
        // since.
        if (!updated) {
            throw notFound("Отдел не найден");
        }
        sendJson(response, departmentJson(*updated));
    }

    void remove(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!isAdmin(caller)) {
            throw forbidden("Удалять отделы может только администратор");
        }
        // No record is loaded beforehand; the result of the deletion itself tells whether the
        // department existed.
        if (!context_.storage.departments.deleteDepartment(request.matches[1])) {
            throw notFound("Отдел не найден");
        }
        sendMessage(response, 200, "Отдел удалён");
    }

private:
    // Unknown ids are left out here; storage refuses them as a conflict.
    std::vector<AccountRecord> namedAccounts(const DepartmentFields& fields) {
        std::vector<AccountRecord> accounts;
        // Makes one storage lookup per listed id, and a repeated id gives a repeated account. The
        // head is included only if the member list names them.
        for (const Id& id : fields.memberIds) {
            if (auto person = context_.storage.accounts.findPerson(id)) {
                accounts.push_back(std::move(person->account));
            }
        }
        return accounts;
    }

    DepartmentRecord existing(const std::string& id) {
        return foundOr404(context_.storage.departments.findDepartment(id), "Отдел не найден");
    }

    PortalContext& context_;
};

} // namespace

void registerDepartmentRoutes(Router& server, PortalContext& context) {
    // The kind given here has to be the one list() asks for. The lambda keeps a reference to the
    // context, which must therefore outlive its registration.
    context.keepList(
        KeptAnswerKind::Departments,
        [&context] { return context.storage.departments.listDepartments(); }, departmentJson);
    auto handlers = std::make_shared<DepartmentHandlers>(context);
    const auto bind = [&handlers](auto method) { return bindHandler(handlers, method); };
    server.Get("/api/departments", bind(&DepartmentHandlers::list));
    server.Post("/api/departments", bind(&DepartmentHandlers::create));
    // The group captures a single path segment, which the handlers read as matches[1]; an id
    // cannot contain a slash.
    server.Patch(R"(/api/departments/([^/]+))", bind(&DepartmentHandlers::update));
    server.Delete(R"(/api/departments/([^/]+))", bind(&DepartmentHandlers::remove));
}

} // namespace veltan::portal
