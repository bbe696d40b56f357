/*
 * Checks the whole header text that attachmentDisposition builds, so the order of its two name
 * forms and their punctuation count as well as the encoding.
 */
#include "http/content_disposition.h"

#include <gtest/gtest.h>

using veltan::portal::attachmentDisposition;

TEST(ContentDisposition, BothNameFormsForEveryKindOfName) {
    // The plain form gets one underscore for a character, not for a byte: "Отчёт" takes ten bytes
    // but gives "_____", and the emoji's four bytes give "_". A quote or backslash is replaced
    // too, since either would upset the quoted string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"report.pdf", "attachment; filename=\"report.pdf\"; filename*=UTF-8''report.pdf"},
        {"Отчёт.pdf", "attachment; filename=\"_____.pdf\"; "
                      "filename*=UTF-8''%D0%9E%D1%82%D1%87%D1%91%D1%82.pdf"},
        {"a b.txt", "attachment; filename=\"a b.txt\"; filename*=UTF-8''a%20b.txt"},
        {"say \"hi\"\\.txt",
         "attachment; filename=\"say _hi__.txt\"; filename*=UTF-8''say%20%22hi%22%5C.txt"},
        {"100%;x.txt", "attachment; filename=\"100%;x.txt\"; filename*=UTF-8''100%25%3Bx.txt"},
        {"😀.png", "attachment; filename=\"_.png\"; filename*=UTF-8''%F0%9F%98%80.png"},
    };
    for (const auto& [name, header] : cases) {
        EXPECT_EQ(attachmentDisposition(name), header) << name;
    }
}
