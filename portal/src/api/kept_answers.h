#pragma once

#include "storage/storage.h"

#include <array>
#include <string_view>

namespace veltan::portal {

// The answers kept between requests and what each is made of: a write to an area makes every
// answer made of it be built again at the next request; the others keep their bytes and tags.
// None of them depends on who asks, so one copy serves every caller.
enum class KeptAnswerKind { Employees, Departments, News, Knowledge, Files, Main };

struct KeptAnswerRule {
    KeptAnswerKind kind;
    std::string_view key;
    DataAreas madeOf;
};

// Employees show their department; departments their head and members; publications their
// author; files their uploader; the home page counts and lists the newest of everything.
inline constexpr std::array kKeptAnswers = {
    KeptAnswerRule{KeptAnswerKind::Employees, "employees",
                   DataArea::People | DataArea::Departments},
    KeptAnswerRule{KeptAnswerKind::Departments, "departments",
                   DataArea::Departments | DataArea::People},
    KeptAnswerRule{KeptAnswerKind::News, "news", DataArea::News | DataArea::People},
    KeptAnswerRule{KeptAnswerKind::Knowledge, "knowledge", DataArea::Knowledge | DataArea::People},
    KeptAnswerRule{KeptAnswerKind::Files, "files", DataArea::Files | DataArea::People},
    KeptAnswerRule{KeptAnswerKind::Main, "main",
                   areaBit(DataArea::People) | areaBit(DataArea::Departments) |
                       areaBit(DataArea::News) | areaBit(DataArea::Knowledge) |
                       areaBit(DataArea::Files)},
};

constexpr const KeptAnswerRule& keptAnswerRule(KeptAnswerKind kind) {
    return kKeptAnswers[static_cast<std::size_t>(kind)];
}

// The counters of the areas the answer is made of; the others zero, so writes to them leave the
// kept answer as it is.
inline DataVersion versionOf(KeptAnswerKind kind, const DataVersion& all) {
    return versionOfAreas(keptAnswerRule(kind).madeOf, all);
}

// Every area some kept answer is made of.
constexpr DataAreas keptAnswerAreas() {
    DataAreas areas = kNoArea;
    for (const auto& rule : kKeptAnswers) {
        areas |= rule.madeOf;
    }
    return areas;
}

} // namespace veltan::portal
