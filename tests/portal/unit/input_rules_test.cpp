/*
 * Exercises the checks that request values pass before they are used. Most of them either hand the
 * value back as it came or throw an HttpError with status 400 and a message. The content type
 * check is different: it replaces a bad value with a general type. The first test collects
 * refusals, the second accepted values close to them, and the third the file type helpers.
 */
#include "api/input_rules.h"
#include "http/http_error.h"

#include <functional>
#include <gtest/gtest.h>

using namespace veltan::portal;

TEST(InputRules, RefusedValuesAre400) {
    // The calls are wrapped in lambdas so that they throw inside the try block below, not while
    // the table is built. Some cases sit just past a limit: "абвгдежзийк" has 11 letters against a
    // limit of 10, and the refused password has 7 characters where 8 are accepted in the next
    // test.
    const std::vector<std::pair<std::string, std::function<void()>>> refused = {
        {"missing line", [] { requiredLine(std::nullopt, "Заголовок", 10); }},
        {"blank line", [] { requiredLine(std::string(" \t"), "Заголовок", 10); }},
        {"too long", [] { requiredLine(std::string("абвгдежзийк"), "Заголовок", 10); }},
        {"line break", [] { requiredLine(std::string("a\nb"), "Заголовок", 10); }},
        {"name with space", [] { requiredNamePart(std::string("Анна Мария"), "Имя"); }},
        {"bad e-mail", [] { checkedEmail(std::string("a@b")); }},
        {"e-mail with double dot", [] { checkedEmail(std::string("a..b@veltan.ru")); }},
        {"unknown role", [] { checkedRole(std::string("admin")); }},
        {"short password", [] { checkedPassword(std::string("1234567"), "Пароль"); }},
        {"news category for article",
         [] { checkedCategory(std::string("press"), PublicationKind::Article); }},
        {"six tags",
         [] {
             checkedTags({"a", "b", "c", "d", "e", "f"});
         }},
        {"tag with punctuation", [] { checkedTags({"тег!"}); }},
        {"flag text", [] { checkedFlag(std::string("yes"), "Закрепить", false); }},
        {"path in file name", [] { checkedFileName("../x.txt"); }},
        {"backslash in file name", [] { checkedFileName("a\\x.txt"); }},
        {"dot-dot file name", [] { checkedFileName(".."); }},
        {"control in file name", [] { checkedFileName("a\x01.txt"); }},
    };
    for (const auto& [what, check] : refused) {
        try {
            check();
            // This records the failure without leaving the loop, so the remaining cases still run.
            // An exception of another type is not caught here and ends the test as failed.
            ADD_FAILURE() << what << " was accepted";
        } catch (const HttpError& error) {
            EXPECT_EQ(error.status(), 400) << what;
            EXPECT_FALSE(std::string(error.what()).empty()) << what;
        }
    }
}

TEST(InputRules, AcceptedValuesComeBackUnchanged) {
    // The rules judge text but do not escape it, so quotes and SQL come back as typed. Whoever
    // writes the value into a query or a page has to handle them there.
    EXPECT_EQ(requiredLine(std::string("'; DROP TABLE x; --"), "Заголовок", 100),
              "'; DROP TABLE x; --");
    EXPECT_EQ(requiredNamePart(std::string("Иванов-Петров"), "Фамилия"), "Иванов-Петров");
    // An empty optional name is accepted, while a required line that is blank is refused above.
    EXPECT_EQ(optionalNamePart(std::string(""), "Отчество"), "");
    EXPECT_EQ(checkedEmail(std::string("i.petrov-2@veltan.co.ru")), "i.petrov-2@veltan.co.ru");
    EXPECT_EQ(checkedPassword(std::string("пароль12"), "Пароль"), "пароль12");
    EXPECT_EQ(checkedCategory(std::string("all"), PublicationKind::News), "all");
    EXPECT_EQ(checkedTags({"Тег2", "tag"}), (std::vector<std::string>{"Тег2", "tag"}));
    EXPECT_TRUE(checkedFlag(std::string("true"), "Закрепить", false));
    // An absent flag takes the default given as the last argument; a present one that cannot be
    // read, such as "yes", is an error and does not fall back to it.
    EXPECT_TRUE(checkedFlag(std::nullopt, "Закрепить", true));
    EXPECT_EQ(checkedFileName("Отчёт за 2025 (итог).xlsx"), "Отчёт за 2025 (итог).xlsx");
}

TEST(InputRules, ExtensionsAndContentTypes) {
    EXPECT_EQ(extensionOf("report.PDF"), "PDF");
    EXPECT_EQ(extensionOf("archive.tar.gz"), "gz");
    // A leading dot starts a hidden file's name, not an extension.
    EXPECT_EQ(extensionOf(".bashrc"), "");
    EXPECT_EQ(extensionOf("noextension"), "");
    EXPECT_EQ(extensionOf("weird.ex t"), "");
    EXPECT_EQ(checkedContentType("application/pdf"), "application/pdf");
    // A line break in the type would start a header of its own if it were sent back, so the whole
    // value is dropped, not just its tail.
    EXPECT_EQ(checkedContentType("text/html\r\nX-Evil: 1"), "application/octet-stream");
    EXPECT_EQ(checkedContentType(""), "application/octet-stream");
}
