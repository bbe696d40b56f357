#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltan::portal {

// Identifiers travel as decimal text, whatever the backend uses inside.
using Id = std::string;
using Millis = std::int64_t;

struct AccountRecord {
    Id id;
    std::string email;
    std::string role;
    std::optional<Id> departmentId;
    Millis createdAt = 0;
};

struct ProfileRecord {
    Id id;
    Id accountId;
    std::string surname;
    std::string name;
    std::string patronymic;
    std::string position;
    std::string phone;
    std::string address;
    Millis createdAt = 0;
};

// An account together with its employee profile, which an account may lack.
struct Person {
    AccountRecord account;
    std::optional<ProfileRecord> profile;
};

struct DepartmentSummary {
    Id id;
    std::string name;
    std::optional<Id> leadId;
    Millis createdAt = 0;
};

struct EmployeeRecord {
    ProfileRecord profile;
    AccountRecord account;
    std::optional<DepartmentSummary> department;
};

struct DepartmentRecord {
    DepartmentSummary summary;
    std::optional<Person> lead;
    std::vector<Person> members;
};

enum class PublicationKind { News, Article };

struct PublicationRecord {
    Id id;
    PublicationKind kind = PublicationKind::News;
    std::string title;
    std::string content;
    std::optional<std::string> category;
    std::vector<std::string> tags;
    bool pinned = false;
    std::optional<std::string> previewImage; // stored image name, not an address
    std::optional<Id> authorId;
    std::optional<Person> author;
    Millis createdAt = 0;
    Millis updatedAt = 0;
};

struct FileRecord {
    Id id;
    std::string title;
    std::string extension;
    std::int64_t size = 0;
    std::string contentType;
    std::string storageName;
    std::optional<Id> uploaderId;
    std::optional<Person> uploader;
    Millis createdAt = 0;
};

// ---- values written by the portal ----

struct EmployeeFields {
    std::string surname;
    std::string name;
    std::string patronymic;
    std::string email;
    std::string position;
    std::string phone;
    std::string address;
    std::string role;
    std::optional<Id> departmentId;
};

struct NewEmployee {
    EmployeeFields fields;
    std::string passwordHash;
    Millis createdAt = 0;
};

struct DepartmentFields {
    std::string name;
    Id leadId;
    std::vector<Id> memberIds;
};

struct PublicationFields {
    std::string title;
    std::string content;
    std::optional<std::string> category;
    std::vector<std::string> tags;
    bool pinned = false;
    std::optional<std::string> previewImage;
};

struct NewFile {
    std::string title;
    std::string extension;
    std::int64_t size = 0;
    std::string contentType;
    std::string storageName;
};

// ---- authentication ----

struct Credentials {
    AccountRecord account;
    std::string passwordHash;
};

// Who stands behind a valid token, and in which sign-in session it was issued.
struct SessionOwner {
    Id sessionId;
    AccountRecord account;
    Millis tokenExpiresAt = 0; // of the token it was found by
};

// ---- read models ----

enum class SearchScope { All, Employees, News, Articles };

struct SearchHit {
    Id id;
    std::string type; // "employee", "news" or "article"
    std::string title;
    std::string content;
};

// One record as search sees it: its case-folded search text and the hit it gives.
struct SearchEntry {
    std::string text;
    SearchHit hit;
};

struct PortalCounts {
    std::int64_t employees = 0;
    std::int64_t departments = 0;
    std::int64_t news = 0;
    std::int64_t articles = 0;
    std::int64_t files = 0;
};

struct RecentItem {
    Id id;
    std::string title;  // full name, department name or publication title
    std::string detail; // the position of an employee
    Millis createdAt = 0;
};

struct RecentAdditions {
    std::vector<RecentItem> employees;
    std::vector<RecentItem> departments;
    std::vector<RecentItem> news;
    std::vector<RecentItem> articles;
};

} // namespace veltan::portal

namespace veltan::portal {

// Surname, first name and, when there is one, patronymic, joined by single spaces.
inline std::string fullNameOf(const ProfileRecord& profile) {
    std::string name = profile.surname + " " + profile.name;
    if (!profile.patronymic.empty()) {
        name += " " + profile.patronymic;
    }
    return name;
}

} // namespace veltan::portal
