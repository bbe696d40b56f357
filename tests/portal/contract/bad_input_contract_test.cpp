/*
 * Sends the portal requests it must refuse and checks the status, the message and that nothing was
 * stored. badRequests() builds a table whose bodies come from employee(), article() and
 * multipart() or are written out by hand, and the first test sends each row as ADMIN through
 * ApiClient::send, which passes a body on unchanged even if it is not JSON. Two more tests cover
 * text that looks like SQL, which must be kept as it is, and a body over the size limit, which
 * needs a portal started with a small one.
 */
#include "demo_portal.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace veltan::portal::testing;

namespace {

// `what` only labels a failed check. The body is a finished string, so it can hold broken JSON or
// bytes that no JSON library would write.
struct BadRequest {
    std::string what;
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
};

constexpr const char* kJson = "application/json";
// Used by multipart() and by the content type in badRequests(); the two must agree, or the portal
// could not split the body and would refuse it for the wrong reason.
constexpr const char* kBoundary = "b0undary";

// Returns the body as a string for the table and writes no content type for a part, unlike the
// parts ApiClient sends.
std::string multipart(const std::vector<Part>& parts) {
    std::string body;
    for (const Part& part : parts) {
        body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" +
                part.name + "\"" +
                (part.filename.empty() ? "" : "; filename=\"" + part.filename + "\"") + "\r\n\r\n" +
                part.content + "\r\n";
    }
    return body + "--" + kBoundary + "--\r\n";
}

// Starts from a full set of fields and applies `changes`, so a row spoils one field and leaves the
// rest alone. Keep the defaults acceptable: if one were refused, every employee row would get its
// 400 whatever it changed.
std::string employee(const nlohmann::json& changes) {
    nlohmann::json body{
        {"name", "Иван"},       {"surname", "Плохов"}, {"email", "bad.input@example.com"},
        {"position", "Стажер"}, {"role", "EMPLOYEE"},  {"password", "long-enough"}};
    // Replaces keys that exist and adds new ones, which is how departmentId gets in.
    body.update(changes);
    // A null means "leave the field out": {"name", nullptr} sends a body with no name at all, so a
    // literal null cannot be sent this way. erase returns the next element, hence no step in the
    // loop header.
    for (auto it = body.begin(); it != body.end();) {
        it = it.value().is_null() ? body.erase(it) : std::next(it);
    }
    return body.dump();
}

// Follows the same rule for nulls as employee(); category, pinned and tags are absent unless a row
// adds them.
std::string article(const nlohmann::json& changes) {
    nlohmann::json body{{"title", "Плохая статья"}, {"content", "<p>x</p>"}};
    body.update(changes);
    for (auto it = body.begin(); it != body.end();) {
        it = it.value().is_null() ? body.erase(it) : std::next(it);
    }
    return body.dump();
}

std::vector<BadRequest> badRequests() {
    const std::string multipartType = std::string("multipart/form-data; boundary=") + kBoundary;
    // Some rows turn on a detail. In "\xC3\x28" the first byte opens a two-byte UTF-8 sequence and
    // the second cannot continue it; it is written by hand because dump() throws on such text. %00
    // decodes to a zero byte between "ab" and "c". In the upload of two files the first name is
    // fine, and the request must be refused all the same. For GET rows send ignores the content
    // type.
    return {
        {"login body not JSON", "POST", "/api/auth/login", "{email:", kJson},
        {"login body an array", "POST", "/api/auth/login", "[]", kJson},
        {"login e-mail a number", "POST", "/api/auth/login", R"({"email":5,"password":"x"})",
         kJson},
        {"invalid UTF-8", "POST", "/api/knowledge", "{\"title\":\"\xC3\x28\",\"content\":\"x\"}",
         kJson},
        {"employee without name", "POST", "/api/employees", employee({{"name", nullptr}}), kJson},
        {"employee unknown role", "POST", "/api/employees", employee({{"role", "ROOT"}}), kJson},
        {"employee short password", "POST", "/api/employees", employee({{"password", "short"}}),
         kJson},
        {"employee bad e-mail", "POST", "/api/employees", employee({{"email", "not-an-email"}}),
         kJson},
        {"employee two-word name", "POST", "/api/employees", employee({{"name", "Иван Иванович"}}),
         kJson},
        {"employee control character", "POST", "/api/employees",
         employee({{"surname", "Плохов\u0007"}}), kJson},
        {"employee unknown department", "POST", "/api/employees",
         employee({{"departmentId", "999999"}}), kJson},
        {"employee department a number", "POST", "/api/employees", employee({{"departmentId", 1}}),
         kJson},
        {"article unknown category", "POST", "/api/knowledge", article({{"category", "unknown"}}),
         kJson},
        {"article news category", "POST", "/api/knowledge", article({{"category", "press"}}),
         kJson},
        {"article pinned as text", "POST", "/api/knowledge", article({{"pinned", "yes"}}), kJson},
        {"article tags not a list", "POST", "/api/knowledge", article({{"tags", "один"}}), kJson},
        {"article six tags", "POST", "/api/knowledge",
         article({{"tags", {"a", "b", "c", "d", "e", "f"}}}), kJson},
        {"article tag with a space", "POST", "/api/knowledge", article({{"tags", {"два слова"}}}),
         kJson},
        {"article title too long", "POST", "/api/knowledge",
         article({{"title", std::string(201, 'a')}}), kJson},
        {"article without title", "POST", "/api/knowledge", article({{"title", nullptr}}), kJson},
        {"article blank content", "POST", "/api/knowledge", article({{"content", "   "}}), kJson},
        {"news pinned neither true nor false", "POST", "/api/news",
         multipart({{"title", "Новость"}, {"content", "<p>x</p>"}, {"pinned", "maybe"}}),
         multipartType},
        {"news preview not an image", "POST", "/api/news",
         multipart({{"title", "Новость"}, {"content", "<p>x</p>"}, {"file", "text", "a.png"}}),
         multipartType},
        {"department unknown lead", "POST", "/api/departments",
         R"({"name":"Отдел","leadId":"999999"})", kJson},
        {"department unknown member", "POST", "/api/departments",
         R"({"name":"Отдел","leadId":"1","employees":["999999"]})", kJson},
        {"department member a number", "POST", "/api/departments",
         R"({"name":"Отдел","leadId":"1","employees":[1]})", kJson},
        {"file name with a path", "POST", "/api/files/upload",
         multipart({{"files", "x", "../../etc/passwd"}}), multipartType},
        {"file name with a backslash", "POST", "/api/files/upload",
         multipart({{"files", "x", "C:\\temp\\a.txt"}}), multipartType},
        {"file name with a control character", "POST", "/api/files/upload",
         multipart({{"files", "x", "a\tb.txt"}}), multipartType},
        {"second file of two is bad", "POST", "/api/files/upload",
         multipart({{"files", "x", "good.txt"}, {"files", "y", "dir/bad.txt"}}), multipartType},
        {"upload without files", "POST", "/api/files/upload", "{}", kJson},
        {"search of unknown type", "GET", "/api/search?q=a&type=bogus", "", kJson},
        {"search with a control character", "GET", "/api/search?q=ab%00c&type=all", "", kJson},
    };
}

// Reads the totals of the home page as one JSON object, so a single comparison covers all of them.
nlohmann::json counts() {
    return api().get("/api/main", tokenOf("ADMIN")).json()["counts"];
}

} // namespace

TEST(BadInputContract, EveryMalformedRequestIs400WithMessageAndStoresNothing) {
    // Must be read before the loop, as the state to compare with afterwards.
    const nlohmann::json before = counts();
    for (const BadRequest& bad : badRequests()) {
        // Every row goes out as ADMIN, so a refusal comes from the input and not from missing
        // rights.
        const Answer answer =
            api().send(bad.method, bad.path, bad.body, bad.contentType, tokenOf("ADMIN"));
        // EXPECT lets the remaining rows run after one fails.
        EXPECT_EQ(answer.status, 400) << bad.what << ": " << answer.body;
        EXPECT_FALSE(answer.message().empty()) << bad.what;
    }
    EXPECT_EQ(counts(), before);
    // The employee rows keep this e-mail and password unless they spoil that very field, so if one
    // had been stored, this login would succeed.
    EXPECT_EQ(api()
                  .post("/api/auth/login",
                        {{"email", "bad.input@example.com"}, {"password", "long-enough"}})
                  .status,
              401);
}

TEST(BadInputContract, SqlLookingTextIsStoredLiterally) {
    // The quote and bracket would close a text value and a call if the title were pasted into an
    // SQL statement.
    const std::string title = "Robert'); DROP TABLE publications; --";
    const std::string content = "<p>' OR '1'='1</p>";
    const Answer created =
        api().post("/api/knowledge", {{"title", title}, {"content", content}}, tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201) << created.body;
    const Answer read =
        api().get("/api/knowledge/" + created.json()["id"].get<std::string>(), tokenOf("ADMIN"));
    // Read back by id in a second request, so the comparison is with what was stored and not with
    // an echo of the POST.
    EXPECT_EQ(read.json()["title"], title);
    EXPECT_EQ(read.json()["content"], content);
    // Listing still works after the DROP TABLE text went through.
    EXPECT_EQ(api().get("/api/news", tokenOf("ADMIN")).status, 200);
}

TEST(BadInputContract, OversizeBodyIs413WithMessage) {
    const auto small = startPortal({"--fast-hash", "--demo", "--max-body-bytes", "4096"});
    ApiClient client(small->port());
    // 8192 bytes is twice the limit. The body is not JSON either, so 413 instead of 400 shows that
    // size is judged before content.
    const Answer answer = client.send("POST", "/api/auth/login", std::string(8192, 'x'), kJson);
    EXPECT_EQ(answer.status, 413);
    EXPECT_FALSE(answer.message().empty());
    // Refused before any route saw it, and logged like every other answer.
    bool logged = false;
    // The log line may appear after the client has its answer, so it is looked for up to 100
    // times, 50 ms apart, about five seconds in all.
    for (int i = 0; i < 100 && !logged; ++i) {
        logged = small->accessLog().find("\"POST /api/auth/login\" 413") != std::string::npos;
        if (!logged) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    EXPECT_TRUE(logged) << small->accessLog();
    // Clients learn the limit before they send.
    const SignIn admin = signInAs("ADMIN", client);
    const Answer update = client.get("/api/update", admin.accessToken);
    // The number is the --max-body-bytes this portal was started with.
    EXPECT_EQ(update.json()["maxUploadBytes"], 4096);
}
