/*
 * Turns storage records into the JSON objects that the API answers with. Small builders for a
 * profile, an account and a department summary are combined into the larger shapes, so a change in
 * one of them shows in each answer that contains it. Missing values are handled in two ways: some
 * keys are present with null, others are left out, and clients can see the difference.
 */
#include "api/record_json.h"

#include "text/iso_time.h"

namespace veltan::portal {

namespace {

using nlohmann::json;

// Keeps the key in the object with null when there is no value, instead of dropping it.
template <typename T> json orNull(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

json profileJson(const ProfileRecord& profile) {
    // The JSON library makes an object from a list in which each element is a pair starting with a
    // string. An element of another form would turn the whole into an array.
    return json{{"id", profile.id},
                {"userId", profile.accountId},
                {"fullName", fullNameOf(profile)},
                {"surname", profile.surname},
                {"name", profile.name},
                {"patronymic", profile.patronymic},
                {"position", profile.position},
                {"phone", profile.phone},
                {"address", profile.address},
                {"createdAt", formatIsoTime(profile.createdAt)}};
}

json accountJson(const AccountRecord& account) {
    return json{{"id", account.id},
                {"email", account.email},
                {"role", account.role},
                {"departmentId", orNull(account.departmentId)},
                {"createdAt", formatIsoTime(account.createdAt)}};
}

json optionalDepartment(const std::optional<DepartmentSummary>& department) {
    return department ? departmentSummaryJson(*department) : json(nullptr);
}

json optionalPerson(const std::optional<Person>& person) {
    return person ? personJson(*person) : json(nullptr);
}

// `titleKey` names the title field, so one function serves lists that call it differently: with
// "fullName" an item becomes {"id", "fullName", "createdAt"}. "position" is added only when the
// item has a detail.
json recentList(const std::vector<RecentItem>& items, const char* titleKey) {
    // Made an array explicitly, so that no items give [] and not null.
    json list = json::array();
    for (const RecentItem& item : items) {
        json entry{
            {"id", item.id}, {titleKey, item.title}, {"createdAt", formatIsoTime(item.createdAt)}};
        if (!item.detail.empty()) {
            entry["position"] = item.detail;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

json departmentSummaryJson(const DepartmentSummary& department) {
    return json{{"id", department.id},
                {"name", department.name},
                {"leadId", orNull(department.leadId)},
                {"createdAt", formatIsoTime(department.createdAt)}};
}

json personJson(const Person& person) {
    json out = accountJson(person.account);
    // Contact data is also read from the account itself (a department head's phone).
    out["phone"] = person.profile ? person.profile->phone : "";
    out["profile"] = person.profile ? profileJson(*person.profile) : json(nullptr);
    return out;
}

// The profile is the outer object here and the account sits inside it under "user", so the outer
// "id" is the profile's and "user.id" the account's. The department belongs to the account and
// goes inside "user".
json employeeJson(const EmployeeRecord& employee) {
    json out = profileJson(employee.profile);
    json user = accountJson(employee.account);
    user["department"] = optionalDepartment(employee.department);
    out["user"] = std::move(user);
    return out;
}

// The reverse nesting of `employeeJson`: the account is the outer object, with the profile and the
// department as its fields.
json createdAccountJson(const EmployeeRecord& employee) {
    json out = personJson(Person{employee.account, employee.profile});
    out["department"] = optionalDepartment(employee.department);
    return out;
}

json departmentJson(const DepartmentRecord& department) {
    json out = departmentSummaryJson(department.summary);
    out["lead"] = optionalPerson(department.lead);
    // A department without members answers with [] because the array is created before the loop.
    json members = json::array();
    for (const Person& member : department.members) {
        members.push_back(personJson(member));
    }
    out["employees"] = std::move(members);
    return out;
}

json publicationJson(const PublicationRecord& publication, const ImageUrl& imageUrl) {
    json out{{"id", publication.id},
             {"title", publication.title},
             {"content", publication.content},
             {"tags", publication.tags},
             {"pinned", publication.pinned},
             {"authorId", orNull(publication.authorId)},
             {"author", optionalPerson(publication.author)},
             {"createdAt", formatIsoTime(publication.createdAt)},
             {"updatedAt", formatIsoTime(publication.updatedAt)}};
    // From here on keys are added only when there is a value: a publication without a category has
    // no "category" key, whereas a missing author above is written as null.
    if (publication.category) {
        out["category"] = *publication.category;
    }
    // Needs both an author and that author's profile, since the full name is made from the
    // profile; an author with an account alone gets "author" but no "authorName".
    if (publication.author && publication.author->profile) {
        out["authorName"] = fullNameOf(*publication.author->profile);
    }
    // The record holds only an image name; `imageUrl` turns it into the address clients load. An
    // article gets no "preview" even if its record has an image.
    if (publication.kind == PublicationKind::News && publication.previewImage) {
        out["preview"] = imageUrl(*publication.previewImage);
    }
    return out;
}

json fileJson(const FileRecord& file) {
    return json{{"id", file.id},
                {"title", file.title},
                {"extension", file.extension},
                {"size", file.size},
                {"mimeType", file.contentType},
                {"createdAt", formatIsoTime(file.createdAt)},
                {"user", optionalPerson(file.uploader)}};
}

json signInJson(const TokenPair& tokens, const Person& person) {
    return json{{"access_token", tokens.accessToken},
                {"refresh_token", tokens.refreshToken},
                {"user", personJson(person)}};
}

// The title key differs from list to list, and articles appear under "knowledge", the name that
// the API paths use as well.
json recentJson(const RecentAdditions& recent) {
    return json{{"employees", recentList(recent.employees, "fullName")},
                {"departments", recentList(recent.departments, "name")},
                {"news", recentList(recent.news, "title")},
                {"knowledge", recentList(recent.articles, "title")}};
}

} // namespace veltan::portal
