#pragma once

#include "storage/records.h"

#include <optional>
#include <string>
#include <vector>

// Checks of incoming values. Each returns the value to store (unchanged: text is stored
// literally) or throws a 400 with a Russian message naming the field by its label.
namespace veltan::portal {

std::string requiredLine(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars);
std::string optionalLine(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars);
// Text that may span lines (publication content): must not be blank.
std::string requiredText(const std::optional<std::string>& value, const char* label,
                         std::size_t maxChars);

// One word: surname, first name or patronymic (full names are joined and split on spaces).
std::string requiredNamePart(const std::optional<std::string>& value, const char* label);
std::string optionalNamePart(const std::optional<std::string>& value, const char* label);

std::string checkedEmail(const std::optional<std::string>& value);
// The e-mail of a sign-in as typed; one longer than any address can be is refused at once.
std::string signInEmail(const std::optional<std::string>& value);
std::string checkedRole(const std::optional<std::string>& value);
std::string checkedPassword(const std::optional<std::string>& value, const char* label);
std::optional<Id> optionalId(const std::optional<std::string>& value, const char* label);

std::optional<std::string> checkedCategory(const std::optional<std::string>& value,
                                           PublicationKind kind);
std::vector<std::string> checkedTags(const std::vector<std::string>& tags);
bool checkedFlag(const std::optional<std::string>& value, const char* label, bool fallback);

// A bare file name as the uploader's system named it: no directory parts, no control
// characters. It is only ever shown and offered back, never used as a path.
std::string checkedFileName(const std::string& name);
// The part after the last dot, when it is a plausible extension; else empty.
std::string extensionOf(const std::string& fileName);
std::string checkedContentType(const std::string& claimed);

} // namespace veltan::portal
