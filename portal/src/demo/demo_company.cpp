/*
 * Fills the portal's storage and blob stores with a demo company read from JSON, and loads and
 * prints the demo sign-in accounts. One DemoSeeder does the filling in a fixed order: people
 * first, then departments, publications and files, which refer to people by id. The ids travel
 * between steps in maps: authors_ is keyed by role, heads_ and members_ by department name.
 * Creation moments are counted back from a single instant taken when the seeder is built.
 */
#include "demo/demo_company.h"

#include "api/access_rules.h"
#include "api/input_rules.h"
#include "api/portal_context.h"
#include "demo/demo_content.h"
#include "demo/demo_files.h"
#include "demo/demo_people.h"
#include "demo/demo_seed_files.h"
#include "demo/png_writer.h"
#include "text/clock.h"

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sodium.h>
#include <sstream>
#include <stdexcept>

namespace veltan::portal {

namespace {

using nlohmann::json;

constexpr Millis kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::array kAddresses = {
    "Москва, ул. Тверская, д. 12",         "Москва, Ленинский проспект, д. 45",
    "Москва, ул. Бауманская, д. 7, кв. 3", "Химки, ул. Московская, д. 21",
    "Москва, Варшавское шоссе, д. 118",    "Мытищи, Олимпийский проспект, д. 9",
};

struct PersonName {
    std::string surname;
    std::string name;
    std::string patronymic;
};

// Expects surname, name and patronymic in that order; a missing word leaves its field empty, and
// words after the third are dropped.
PersonName splitFullName(const std::string& fullName) {
    std::istringstream words(fullName);
    PersonName person;
    words >> person.surname >> person.name >> person.patronymic;
    return person;
}

// The match is exact, so an unknown, empty or upper-case extension gets the general binary type.
std::string contentTypeFor(const std::string& extension) {
    static const std::map<std::string, std::string> kTypes{{"txt", "text/plain"},
                                                           {"csv", "text/csv"},
                                                           {"png", "image/png"},
                                                           {"pdf", "application/pdf"}};
    const auto found = kTypes.find(extension);
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

// Keeps references to the context and the accounts, so both must outlive it. Its maps and counters
// carry over between steps, so one object serves one run.
class DemoSeeder {
public:
    // The parentheses around json::parse matter: with braces, nlohmann's json can wrap the parsed
    // value in a one-element array.
    DemoSeeder(PortalContext& context, const DemoAccounts& accounts)
        : context_(context), accounts_(accounts), company_(json::parse(compiledDemoCompany())),
          now_(currentTimeMs()) {}

    // createDepartments needs heads_ and members_ complete and authorId needs authors_, so both
    // people steps come first. company_ is not const, so a list absent from the JSON reads as null
    // and its loop runs zero times.
    void run() {
        createDemoAccounts();
        createStaff();
        createDepartments();
        createPublications(PublicationKind::News, company_["news"]);
        createPublications(PublicationKind::Article, company_["articles"]);
        createFiles();
    }

private:
    // Spreads moments over the day too, so lists sorted by time look natural.
    Millis daysAgo(int days) {
        // The salt grows with each call and moves the moment back by 0 to 599 minutes: the first
        // call gives 7919 % 600 = 119 minutes, the second 238. Adding or reordering calls
        // therefore shifts the times of the records that follow.
        ++salt_;
        return now_ - days * kDayMs - (salt_ * 7919 % 600) * 60'000LL;
    }

    Id createPerson(const EmployeeFields& fields, const std::string& passwordHash, int days) {
        NewEmployee employee{fields, passwordHash, daysAgo(days)};
        return context_.storage.employees.createEmployee(employee).account.id;
    }

    void createDemoAccounts() {
        int days = 420;
        for (const DemoAccount& account : accounts_) {
            checkedPassword(account.password, "Пароль");
            const Id id =
                createPerson(account.fields, context_.hasher.hash(account.password), days);
            days = days > 30 ? days - 190 : days;
            // A later account with the same role replaces the earlier one, and becomes the author
            // of that role's publications and files.
            authors_[account.fields.role] = id;
            if (!account.heads.empty()) {
                heads_[account.heads] = id;
            }
            if (!account.department.empty()) {
                members_[account.department].push_back(id);
            }
            // demoEmail checks generated staff addresses against this set, so the fixed ones must
            // be in it before createStaff runs.
            takenEmails_.insert(account.fields.email);
        }
    }

    // Nobody knows the staff's passwords: they share the hash of a random secret, which keeps
    // seeding fast while the accounts stay closed.
    void createStaff() {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        // The length is passed explicitly because random bytes may include zeros, which would end
        // a C string early.
        const std::string closedHash =
            context_.hasher.hash(std::string(reinterpret_cast<char*>(secret), sizeof secret));
        // Runs on from the heads into the employees instead of restarting, which keeps the
        // generated phone numbers of the two groups apart.
        int index = 0;
        for (const auto& department : company_["departments"]) {
            if (department.contains("head")) {
                const Id id =
                    createStaffMember(department["head"], department["position"],
                                      std::string(kRoleManager), closedHash, 300 + index, index);
                // Takes the place of a demo account already noted as head of this department. A
                // department with no head entry relies on such an account.
                heads_[department["name"]] = id;
                ++index;
            }
        }
        // Each row holds the full name, the department name and the position; an empty department
        // name leaves the person outside all departments.
        for (const auto& row : company_["employees"]) {
            // Separates recent arrivals from older staff: index 5 is dated 3 + 15 = 18 days back,
            // index 8 already 35 + 64 = 99.
            const int days = index < 8 ? 3 + index * 3 : 35 + index * 8;
            const Id id = createStaffMember(row[0], row[2], std::string(kRoleEmployee), closedHash,
                                            days, index);
            if (!row[1].get<std::string>().empty()) {
                members_[row[1]].push_back(id);
            }
            ++index;
        }
    }

    Id createStaffMember(const std::string& fullName, const std::string& position,
                         const std::string& role, const std::string& passwordHash, int days,
                         int index) {
        const PersonName person = splitFullName(fullName);
        EmployeeFields fields;
        fields.surname = person.surname;
        fields.name = person.name;
        fields.patronymic = person.patronymic;
        fields.email = demoEmail(person.name, person.surname, takenEmails_);
        fields.position = position;
        // The index also decides who has gaps in the profile: 6, 13 and 20 get no phone, while 2,
        // 5 and 8 get no address.
        fields.phone = index % 7 == 6 ? "" : demoPhone(index);
        fields.address = index % 3 == 2 ? "" : kAddresses[index % kAddresses.size()];
        fields.role = role;
        return createPerson(fields, passwordHash, days);
    }

    void createDepartments() {
        for (const auto& department : company_["departments"]) {
            const std::string name = department["name"];
            const auto head = heads_.find(name);
            if (head == heads_.end()) {
                throw std::runtime_error("демо-отдел без руководителя: " + name);
            }
            // members_[name] creates an empty list for a department nobody was assigned to, so it
            // is stored with just its head.
            context_.storage.departments.createDepartment(
                DepartmentFields{name, head->second, members_[name]},
                daysAgo(department["daysAgo"]));
        }
    }

    // Each call moves to the next variant, so successive pictures differ. The result is the name
    // given by the store, not a URL.
    std::string storePicture(int width, int height) {
        return context_.images.write(demoPicturePng(width, height, pictureVariant_++), "png");
    }

    // Looking up a missing key with [] on a const json breaks nlohmann's precondition instead of
    // throwing, so title, blocks, category, tags, author and daysAgo must be present in each item.
    // Only pinned and preview may be left out.
    void createPublications(PublicationKind kind, const json& items) {
        for (const auto& item : items) {
            PublicationFields fields;
            fields.title = item["title"];
            // The picture number from the block is ignored: each image block stores a new picture
            // while the content is being rendered, and its full URL goes into the HTML.
            fields.content = renderDemoBlocks(
                item["blocks"], [this](int) { return context_.imageUrl(storePicture(640, 320)); });
            fields.category = item["category"].get<std::string>();
            fields.tags = item["tags"].get<std::vector<std::string>>();
            fields.pinned = item.value("pinned", false);
            if (kind == PublicationKind::News && item.value("preview", false)) {
                // Holds the stored name alone, unlike the pictures inside the content. The preview
                // key has no effect on articles.
                fields.previewImage = storePicture(640, 360);
            }
            context_.storage.publications.createPublication(kind, fields, authorId(item["author"]),
                                                            daysAgo(item["daysAgo"]));
        }
    }

    void createFiles() {
        for (const auto& item : company_["files"]) {
            std::string bytes;
            // The first key found decides the bytes: text, then pdf, otherwise a generated picture
            // whose variant is the image number, or 0 without one.
            if (item.contains("text")) {
                bytes = item["text"];
            } else if (item.contains("pdf")) {
                bytes = simplePdf(item["pdf"]);
            } else {
                bytes = demoPicturePng(512, 512, item.value("image", 0));
            }
            NewFile file;
            file.title = item["title"];
            file.extension = extensionOf(file.title);
            file.size = static_cast<std::int64_t>(bytes.size());
            file.contentType = contentTypeFor(file.extension);
            // The bytes are written before the record is created, because the record needs the
            // name the store returns.
            file.storageName = context_.files.write(bytes, "");
            context_.storage.files.createFiles({file}, authorId(item["uploader"]),
                                               daysAgo(item["daysAgo"]));
        }
    }

    // Any word other than admin and manager counts as employee. When no demo account has the role,
    // the item is stored without an author.
    std::optional<Id> authorId(const std::string& who) {
        const std::string role = who == "admin"     ? std::string(kRoleAdmin)
                                 : who == "manager" ? std::string(kRoleManager)
                                                    : std::string(kRoleEmployee);
        const auto found = authors_.find(role);
        return found == authors_.end() ? std::nullopt : std::optional<Id>(found->second);
    }

    PortalContext& context_;
    const DemoAccounts& accounts_;
    json company_;
    Millis now_;
    int salt_ = 0;
    int pictureVariant_ = 0;
    std::set<std::string> takenEmails_;
    std::map<std::string, Id> authors_;
    std::map<std::string, Id> heads_;
    std::map<std::string, std::vector<Id>> members_;
};

// Keys read with at() are required and throw when absent; those read with value() become empty
// strings.
DemoAccount accountFrom(const json& entry) {
    DemoAccount account;
    account.fields.role = entry.at("role");
    account.fields.email = entry.at("email");
    account.fields.surname = entry.at("surname");
    account.fields.name = entry.at("name");
    account.fields.patronymic = entry.value("patronymic", "");
    account.fields.position = entry.at("position");
    account.fields.phone = entry.value("phone", "");
    account.fields.address = entry.value("address", "");
    account.password = entry.at("password");
    account.heads = entry.value("heads", "");
    account.department = entry.value("department", "");
    return account;
}

} // namespace

DemoAccounts loadDemoAccounts(const std::optional<std::filesystem::path>& file) {
    std::string text = compiledDemoAccounts();
    if (file) {
        std::ifstream in(*file);
        if (!in) {
            throw std::runtime_error("не удалось прочитать " + file->string());
        }
        // A given file replaces the compiled-in text completely; the two are not merged. Malformed
        // JSON from either source makes json::parse throw.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    DemoAccounts accounts;
    for (const auto& entry : json::parse(text)) {
        accounts.push_back(accountFrom(entry));
    }
    return accounts;
}

void printDemoAccounts(const DemoAccounts& accounts, std::ostream& out) {
    out << "демо-учётные записи (portal/demo/accounts.json):\n";
    for (const DemoAccount& account : accounts) {
        out << "  " << account.fields.role << "  " << account.fields.email
            << "  пароль: " << account.password << "\n";
    }
}

void seedDemoCompany(PortalContext& context, const DemoAccounts& accounts) {
    // The set of taken addresses starts empty on each call and storage is not consulted, so
    // seeding twice with the same data generates the same addresses again.
    DemoSeeder(context, accounts).run();
}

} // namespace veltan::portal
