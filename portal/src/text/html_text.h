#pragma once

#include <string>
#include <string_view>

namespace veltan::portal {

// The words of publication content without markup, for search. Every tag counts as a word
// boundary, so that neighbouring paragraphs never glue their words together.
std::string htmlToPlainText(std::string_view html);

} // namespace veltan::portal
