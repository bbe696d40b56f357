/*
 * Checks how raw HTTP text is taken apart: a request target into a decoded path and parameters,
 * and a multipart body into parts looked up by field name. Reading multipart takes two steps,
 * first the boundary from the content type, then the body with that boundary. Both steps report a
 * refusal through a result that tests false.
 */
#include "http/multipart.h"
#include "http/request_target.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

TEST(RequestTarget, PathAndQueryAreDecoded) {
    struct Case {
        std::string target;
        std::string path;
        std::multimap<std::string, std::string> params;
    };
    // Broken percent escapes stay as they were written instead of failing the request. A name
    // without "=" gets an empty value, and the empty piece in "flag&&x=" adds no parameter.
    const std::vector<Case> cases = {
        {"/api/main", "/api/main", {}},
        {"/api/search?q=%D0%B6+x&type=all", "/api/search", {{"q", "ж x"}, {"type", "all"}}},
        {"/api/a%20b?flag&&x=", "/api/a b", {{"flag", ""}, {"x", ""}}},
        {"/api/bad%zz%4?q=%", "/api/bad%zz%4", {{"q", "%"}}},
    };
    for (const Case& c : cases) {
        Request request;
        readRequestTarget(c.target, request);
        EXPECT_EQ(request.path, c.path) << c.target;
        EXPECT_EQ(request.params, c.params) << c.target;
    }
}

TEST(Multipart, PartsPointIntoTheBody) {
    // The file name holds unescaped quotes, and the file has a line starting with two dashes that
    // is not the boundary. Neither may end its value early.
    const std::string body = "--b\r\n"
                             "Content-Disposition: form-data; name=\"title\"\r\n\r\n"
                             "Заголовок\r\n"
                             "--b\r\n"
                             "Content-Disposition: form-data; name=\"files\"; "
                             "filename=\"Отчёт \"итог\".txt\"\r\n"
                             "Content-Type: text/plain\r\n\r\n"
                             "line\r\n--not-the-end\r\n"
                             "--b--\r\n";
    const auto boundary = multipartBoundary("multipart/form-data; boundary=b");
    ASSERT_EQ(boundary, "b");
    const auto parts = parseMultipart(body, *boundary);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ(parts->find("title")->second.content, "Заголовок");
    const MultipartPart& file = parts->find("files")->second;
    EXPECT_EQ(file.filename, "Отчёт \"итог\".txt");
    EXPECT_EQ(file.contentType, "text/plain");
    // The line break before the closing boundary belongs to the boundary, so the content ends
    // without it.
    EXPECT_EQ(file.content, "line\r\n--not-the-end");
}

TEST(Multipart, MalformedBodiesAreRefused) {
    // In order: nothing at all, no closing boundary, a part without a name, a header line without
    // a colon.
    for (const std::string body : {
             "",
             "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nno end",
             "--b\r\nContent-Type: text/plain\r\n\r\nnameless\r\n--b--",
             "--b\r\nno colon\r\n\r\nx\r\n--b--",
         }) {
        EXPECT_FALSE(parseMultipart(body, "b")) << body;
    }
    EXPECT_FALSE(multipartBoundary("application/json"));
    EXPECT_FALSE(multipartBoundary("multipart/form-data"));
}
