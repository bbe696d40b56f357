/*
 * Gives handlers typed access to JSON and multipart bodies, with bad input reported as a thrown
 * 400. The constructors check the overall shape, so the getters can rely on it and check just the
 * field they read. Optional getters return nothing for an absent field, and the required one
 * builds on its optional counterpart. The label goes into messages, while the key or name is used
 * for the lookup.
 */
#include "http/request_body.h"

#include "http/http_error.h"
#include "text/utf8.h"

namespace veltan::portal {

namespace {

std::string quoted(const char* label) {
    return std::string("«") + label + "»";
}

} // namespace

JsonBody::JsonBody(const Request& request) {
    // The false turns off parse exceptions; a syntax error gives a discarded value instead, tested
    // next.
    body_ = nlohmann::json::parse(request.body, nullptr, false);
    if (body_.is_discarded()) {
        throw badRequest("Тело запроса не является корректным JSON");
    }
    if (!body_.is_object()) {
        throw badRequest("Тело запроса должно быть JSON-объектом");
    }
}

bool JsonBody::has(const char* key) const {
    // An explicit null counts as absent. The contains test must come first, because operator[] on
    // a const JSON object requires the key to exist.
    return body_.contains(key) && !body_[key].is_null();
}

std::optional<std::string> JsonBody::optionalString(const char* key, const char* label) const {
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& value = body_[key];
    if (!value.is_string()) {
        throw badRequest("Поле " + quoted(label) + " должно быть строкой");
    }
    return value.get<std::string>();
}

std::string JsonBody::requiredString(const char* key, const char* label) const {
    auto value = optionalString(key, label);
    if (!value) {
        throw badRequest("Не заполнено поле " + quoted(label));
    }
    return *value;
}

std::optional<bool> JsonBody::optionalBool(const char* key, const char* label) const {
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& value = body_[key];
    // There is no conversion: 1 or "true" is refused.
    if (!value.is_boolean()) {
        throw badRequest("Поле " + quoted(label) + " должно быть логическим значением");
    }
    return value.get<bool>();
}

std::optional<std::vector<std::string>> JsonBody::optionalStringList(const char* key,
                                                                     const char* label) const {
    if (!has(key)) {
        return std::nullopt;
    }
    const auto& value = body_[key];
    if (!value.is_array()) {
        throw badRequest("Поле " + quoted(label) + " должно быть списком строк");
    }
    // An empty array gives an empty list, which callers can tell apart from an absent field.
    std::vector<std::string> items;
    for (const auto& item : value) {
        if (!item.is_string()) {
            throw badRequest("Поле " + quoted(label) + " должно быть списком строк");
        }
        items.push_back(item.get<std::string>());
    }
    return items;
}

// Only a reference to the request's parts is kept, so the request must outlive this object.
MultipartBody::MultipartBody(const Request& request) : parts_(request.files) {
    if (!request.isMultipart()) {
        throw badRequest("Ожидается тело multipart/form-data");
    }
}

std::optional<std::string> MultipartBody::text(const char* name, const char* label) const {
    // The first value wins, but texts checks them all, so a later part of the same name with
    // invalid UTF-8 still gives a 400.
    auto values = texts(name, label);
    if (values.empty()) {
        return std::nullopt;
    }
    return values.front();
}

std::vector<std::string> MultipartBody::texts(const char* name, const char* label) const {
    std::vector<std::string> values;
    // Parts of equal name come in the order they were inserted into the multimap.
    const auto [first, last] = parts_.equal_range(name);
    for (auto part = first; part != last; ++part) {
        if (!isValidUtf8(part->second.content)) {
            throw badRequest("Поле " + quoted(label) + " содержит некорректный текст");
        }
        values.emplace_back(part->second.content);
    }
    return values;
}

std::vector<const MultipartPart*> MultipartBody::files(const char* name) const {
    std::vector<const MultipartPart*> files;
    const auto [first, last] = parts_.equal_range(name);
    for (auto part = first; part != last; ++part) {
        // The pointers lead into the request's own map and last as long as its entries do.
        files.push_back(&part->second);
    }
    return files;
}

} // namespace veltan::portal
