/*
 * Makes Latin names, e-mail addresses and phone numbers for demo people without randomness, so the
 * same calls in the same order give the same results. demoEmail builds on transliterate and
 * records each address in the caller's set, while demoPhone depends on its index alone.
 */
#include "demo/demo_people.h"

#include "text/text_fold.h"

#include <array>
#include <cstdio>
#include <utility>

namespace veltan::portal {

std::string transliterate(std::string_view cyrillic) {
    static const std::array<std::pair<std::string_view, std::string_view>, 33> kLetters{{
        {"а", "a"},  {"б", "b"},  {"в", "v"},  {"г", "g"},  {"д", "d"},  {"е", "e"},    {"ё", "e"},
        {"ж", "zh"}, {"з", "z"},  {"и", "i"},  {"й", "y"},  {"к", "k"},  {"л", "l"},    {"м", "m"},
        {"н", "n"},  {"о", "o"},  {"п", "p"},  {"р", "r"},  {"с", "s"},  {"т", "t"},    {"у", "u"},
        {"ф", "f"},  {"х", "kh"}, {"ц", "ts"}, {"ч", "ch"}, {"ш", "sh"}, {"щ", "shch"}, {"ъ", ""},
        {"ы", "y"},  {"ь", ""},   {"э", "e"},  {"ю", "yu"}, {"я", "ya"},
    }};
    const std::string lower = foldCase(cyrillic);
    std::string latin;
    std::size_t pos = 0;
    while (pos < lower.size()) {
        bool matched = false;
        for (const auto& [from, to] : kLetters) {
            if (std::string_view(lower).substr(pos).starts_with(from)) {
                latin += to;
                // A Cyrillic letter takes two bytes in UTF-8, so the position moves by the size of
                // the matched key.
                pos += from.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Other input is consumed byte by byte: Latin letters and digits stay, while spaces,
            // hyphens and bytes of other scripts vanish.
            const char c = lower[pos++];
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
                latin += c;
            }
        }
    }
    return latin;
}

std::string demoEmail(std::string_view name, std::string_view surname,
                      std::set<std::string>& taken) {
    // One Latin letter is kept even where the first Cyrillic one gives several: ж yields z.
    const std::string base = transliterate(name).substr(0, 1) + "." + transliterate(surname);
    std::string email = base + "@veltan.ru";
    // Namesakes are numbered from 2: i.ivanov, i.ivanov2, i.ivanov3.
    for (int suffix = 2; taken.contains(email); ++suffix) {
        email = base + std::to_string(suffix) + "@veltan.ru";
    }
    taken.insert(email);
    return email;
}

// Index 3 gives +7 (911) 733 79 97. Since 211 and 900 share no factor, indexes 0 to 899 all
// differ; from 900 the numbers repeat. A negative index would push the parts below their ranges.
std::string demoPhone(int index) {
    const int code = 900 + (index * 37) % 100;
    const int first = 100 + (index * 211) % 900;
    const int second = 10 + (index * 53) % 90;
    const int third = 10 + (index * 29) % 90;
    char phone[32];
    std::snprintf(phone, sizeof phone, "+7 (%03d) %03d %02d %02d", code, first, second, third);
    return phone;
}

} // namespace veltan::portal
