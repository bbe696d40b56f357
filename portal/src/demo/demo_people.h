#pragma once

#include <set>
#include <string>
#include <string_view>

namespace veltan::portal {

// Latin letters for a Cyrillic name, for demo e-mail addresses (Иванов → ivanov).
std::string transliterate(std::string_view cyrillic);

// first-letter.surname@veltan.ru, made unique against `taken` (which it extends).
std::string demoEmail(std::string_view name, std::string_view surname,
                      std::set<std::string>& taken);

// A phone number in the client's mask, +7 (9XX) XXX XX XX, different for each index.
std::string demoPhone(int index);

} // namespace veltan::portal
