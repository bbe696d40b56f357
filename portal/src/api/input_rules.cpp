/*
 * Checks request values one at a time and keeps no state between calls. The line and text checks
 * meet in checkLine, while name parts and e-mail build on requiredLine, so missing values, bad
 * characters and excess length are refused before the narrower rules run. Nothing is trimmed or
 * corrected: a value passes as it came or is refused, except that an unusable content type is
 * replaced by a general one.
 */
#include "api/input_rules.h"

#include "api/access_rules.h"
#include "http/http_error.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

namespace veltan::portal {

namespace {

constexpr std::size_t kNamePartMax = 100;
// The messages in checkedPassword and checkedTags spell out 8, 5 and 50, so a change to these
// limits needs a change there too.
constexpr std::size_t kPasswordMin = 8;
constexpr std::size_t kPasswordMaxBytes = 1024;
constexpr std::size_t kTagsMax = 5;
constexpr std::size_t kTagMax = 50;
constexpr std::size_t kFileNameMaxBytes = 255;

std::string quoted(const char* label) {
    return std::string("«") + label + "»";
}

// A category must be in the list for its own kind: "cases" is accepted for knowledge and refused
// for news, while "all" is in both.
constexpr std::array kNewsCategories = {"all", "events", "achievements", "press", "interview"};
constexpr std::array kKnowledgeCategories = {"all",          "processes", "regulations",
                                             "instructions", "products",  "services",
                                             "templates",    "cases",     "brandbooks"};

// Encoding is checked before length, since counting code points only makes sense on valid UTF-8.
// The limit is in characters, not bytes: 100 Cyrillic letters take 200 bytes and still fit a limit
// of 100.
void checkLine(const std::string& value, const char* label, std::size_t maxChars,
               bool allowLineBreaks) {
    if (!isValidUtf8(value) || hasControlCharacters(value, allowLineBreaks)) {
        throw badRequest("Поле " + quoted(label) + " содержит недопустимые символы");
    }
    if (codePointCount(value) > maxChars) {
        throw badRequest("Поле " + quoted(label) + " длиннее " + std::to_string(maxChars) +
                         " символов");
    }
}

// Letters and digits of any script: a tag is one word.
bool isTagText(const std::string& tag) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Cyrillic letters pass here,
    // while ASCII signs such as "-" or "_" do not. The cast is needed because a plain char may be
    // signed, which would make those bytes negative.
    return std::all_of(tag.begin(), tag.end(),
                       [](char raw) {
                           const auto c = static_cast<unsigned char>(raw);
                           return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                  (c >= 'A' && c <= 'Z');
                       }) &&
           !hasWhitespace(tag) && !hasControlCharacters(tag, false);
}

} // namespace

// Blank counts as missing, but spaces around other text are kept, as nothing is trimmed.
std::string requiredLine(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars) {
    if (!value || isBlank(*value)) {
        throw badRequest("Не заполнено поле " + quoted(label));
    }
    checkLine(*value, label, maxChars, false);
    return *value;
}

std::string optionalLine(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars) {
    // Absent and empty both come back as an empty string, so the caller cannot tell them apart.
    if (!value) {
        return {};
    }
    checkLine(*value, label, maxChars, false);
    return *value;
}

std::string requiredText(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars) {
    if (!value || isBlank(*value)) {
        throw badRequest("Не заполнено поле " + quoted(label));
    }
    // Allowing line breaks is the one difference from requiredLine.
    checkLine(*value, label, maxChars, true);
    return *value;
}

std::string requiredNamePart(const std::optional<std::string>& value, const char* label) {
    std::string name = requiredLine(value, label, kNamePartMax);
    // A space at either end is refused as well as one in the middle.
    if (hasWhitespace(name)) {
        throw badRequest("Поле " + quoted(label) + " должно быть одним словом");
    }
    return name;
}

std::string optionalNamePart(const std::optional<std::string>& value, const char* label) {
    // Only an empty value counts as left out; one made of spaces goes on to requiredNamePart and
    // is refused as not filled in.
    if (!value || value->empty()) {
        return {};
    }
    return requiredNamePart(value, label);
}

namespace {

constexpr std::size_t kEmailMaxBytes = 254;

} // namespace

std::string checkedEmail(const std::optional<std::string>& value) {
    // Static, so the pattern is compiled once, on the first call. Before the "@", dots and hyphens
    // must stand between letters or digits, so a leading or doubled dot is refused.
    static const std::regex kEmail(
        R"(^[A-Za-z0-9]+([.-][A-Za-z0-9]+)*@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
    // requiredLine counts characters, but the pattern accepts ASCII only, so for an address that
    // passes the limit equals 254 bytes.
    const std::string email = requiredLine(value, "Почта", kEmailMaxBytes);
    if (!std::regex_match(email, kEmail)) {
        throw badRequest("Некорректный адрес почты");
    }
    return email;
}

// Checks neither form nor blankness, so an empty string passes through to the caller.
std::string signInEmail(const std::optional<std::string>& value) {
    if (!value) {
        throw badRequest("Не заполнено поле «Почта»");
    }
    if (value->size() > kEmailMaxBytes) {
        throw badRequest("Слишком длинный адрес почты");
    }
    return *value;
}

std::string checkedRole(const std::optional<std::string>& value) {
    if (!value) {
        throw badRequest("Не заполнено поле «Роль»");
    }
    if (!isKnownRole(*value)) {
        throw badRequest("Неизвестная роль: допустимы ADMIN, MANAGER и EMPLOYEE");
    }
    return *value;
}

std::string checkedPassword(const std::optional<std::string>& value, const char* label) {
    if (!value || value->empty()) {
        throw badRequest("Не заполнено поле " + quoted(label));
    }
    // The minimum counts characters and the maximum below counts bytes: eight Cyrillic letters are
    // enough at 16 bytes, and 1024 bytes hold 512 of them.
    if (!isValidUtf8(*value) || codePointCount(*value) < kPasswordMin) {
        throw badRequest("Пароль должен содержать не менее 8 символов");
    }
    if (value->size() > kPasswordMaxBytes) {
        throw badRequest("Пароль слишком длинный");
    }
    return *value;
}

// An empty value means no id, the same as an absent one. Whether the id exists is left to the
// caller.
std::optional<Id> optionalId(const std::optional<std::string>& value, const char* label) {
    if (!value || value->empty()) {
        return std::nullopt;
    }
    checkLine(*value, label, 32, false);
    return *value;
}

std::optional<std::string> checkedCategory(const std::optional<std::string>& value,
                                           PublicationKind kind) {
    // Absent means no category was given and passes; an empty string is in neither list and is
    // refused.
    if (!value) {
        return std::nullopt;
    }
    const bool known = kind == PublicationKind::News
                           ? std::find(kNewsCategories.begin(), kNewsCategories.end(), *value) !=
                                 kNewsCategories.end()
                           : std::find(kKnowledgeCategories.begin(), kKnowledgeCategories.end(),
                                       *value) != kKnowledgeCategories.end();
    if (!known) {
        throw badRequest("Неизвестная категория: " + *value);
    }
    return value;
}

std::vector<std::string> checkedTags(const std::vector<std::string>& tags) {
    if (tags.size() > kTagsMax) {
        throw badRequest("Можно указать не более 5 тегов");
    }
    for (const std::string& tag : tags) {
        // Valid UTF-8 is established before the code points are counted, and one bad tag refuses
        // the whole set.
        if (tag.empty() || !isValidUtf8(tag) || codePointCount(tag) > kTagMax || !isTagText(tag)) {
            throw badRequest("Тег должен состоять только из букв и цифр (до 50 символов)");
        }
    }
    return tags;
}

// The fallback applies only to an absent value. The match is exact, so "True", "1" and an empty
// string are refused.
bool checkedFlag(const std::optional<std::string>& value, const char* label, bool fallback) {
    if (!value) {
        return fallback;
    }
    if (*value == "true") {
        return true;
    }
    if (*value == "false") {
        return false;
    }
    throw badRequest("Поле " + quoted(label) + " должно быть \"true\" или \"false\"");
}

std::string checkedFileName(const std::string& name) {
    if (name.empty() || isBlank(name)) {
        throw badRequest("У файла нет имени");
    }
    if (!isValidUtf8(name) || hasControlCharacters(name, false)) {
        throw badRequest("Имя файла содержит недопустимые символы");
    }
    // Both slash styles are refused whatever system the portal runs on, and the colon rules out
    // drive prefixes such as "C:".
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == ".." || name.find(':') != std::string::npos) {
        throw badRequest("Имя файла не должно содержать путь");
    }
    // Counted in bytes, so a name in two-byte Cyrillic letters may have at most 127 of them.
    if (name.size() > kFileNameMaxBytes) {
        throw badRequest("Имя файла слишком длинное");
    }
    return name;
}

std::string extensionOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    // Covers names with no dot, with only a leading one (".profile") and with a trailing one
    // ("report.").
    if (dot == std::string::npos || dot == 0 || dot + 1 == fileName.size()) {
        return {};
    }
    std::string extension = fileName.substr(dot + 1);
    // "archive.tar.gz" gives "gz", in the letter case it came in; "notes.a b" gives an empty
    // string because of the space.
    const bool plausible =
        extension.size() <= 10 && std::all_of(extension.begin(), extension.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        });
    return plausible ? extension : std::string();
}

std::string checkedContentType(const std::string& claimed) {
    static const std::regex kMediaType(
        R"(^[A-Za-z0-9][A-Za-z0-9.+_-]*/[A-Za-z0-9][A-Za-z0-9.+_-]*$)");
    // Parameters do not match: "text/plain; charset=utf-8" becomes "application/octet-stream". A
    // bad type never refuses the upload.
    if (claimed.size() <= 100 && std::regex_match(claimed, kMediaType)) {
        return claimed;
    }
    return "application/octet-stream";
}

} // namespace veltan::portal
