#pragma once

#include "http/http_message.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace veltan::portal {

// A JSON object body with typed access; every wrong shape is a 400 with a Russian message.
// Fields are named by their Russian labels in messages, e.g. «Заголовок».
class JsonBody {
public:
    explicit JsonBody(const Request& request);

    bool has(const char* key) const;
    std::optional<std::string> optionalString(const char* key, const char* label) const;
    std::string requiredString(const char* key, const char* label) const;
    std::optional<bool> optionalBool(const char* key, const char* label) const;
    std::optional<std::vector<std::string>> optionalStringList(const char* key,
                                                               const char* label) const;

private:
    nlohmann::json body_;
};

// A multipart/form-data body: text parts (checked to be UTF-8) and file parts.
class MultipartBody {
public:
    explicit MultipartBody(const Request& request);

    std::optional<std::string> text(const char* name, const char* label) const;
    std::vector<std::string> texts(const char* name, const char* label) const;
    std::vector<const MultipartPart*> files(const char* name) const;

private:
    const MultipartParts& parts_;
};

} // namespace veltan::portal
