/*
 * Checks the portal's list answers over HTTP: which of them a write changes, when a tag earns a
 * 304, how HEAD and gzip relate to the plain GET, and whether a second start on the same data
 * gives the same bytes. Most tests share the portal behind api() and demoPortal(), so they compare
 * before and after instead of expecting fixed contents. ApiClient serves for plain answers;
 * getWith or a bare httplib client is used where the bytes on the wire matter. The restart test
 * runs its own portals in a temporary folder.
 */
#include "demo_portal.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>
#include <zlib.h>

using namespace veltan::portal::testing;

namespace {

// The answers the portal keeps between requests.
const std::vector<std::string> kKept = {"/api/employees", "/api/departments", "/api/news",
                                        "/api/knowledge", "/api/files",       "/api/main"};

// Inflates until zlib reports something other than Z_OK. Truncated input ends in Z_BUF_ERROR and
// damaged input in Z_DATA_ERROR, so both leave the loop and fail the Z_STREAM_END check, while the
// part already unpacked is still returned.
std::string gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window, 32 KiB; adding 16 makes zlib expect a gzip header and trailer, so
    // a zlib or bare deflate stream is an error.
    inflateInit2(&stream, 15 + 16);
    std::string out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // avail_out is what inflate left unused: with 1000 bytes left, 64536 are appended.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(result, Z_STREAM_END);
    return out;
}

// A GET that leaves the body as sent (the test client would unpack gzip by itself).
Answer getWith(int port, const std::string& path, const std::string& token,
               httplib::Headers headers) {
    httplib::Client client("127.0.0.1", port);
    client.set_decompress(false);
    client.set_read_timeout(30);
    // headers came by value, so the token added here stays out of the caller's set, which the
    // tests reuse for several requests.
    headers.emplace("Authorization", "Bearer " + token);
    const auto answer = client.Get(path, headers);
    // A failed connection or a timeout gives an empty result that must not be dereferenced; a
    // default-built Answer goes back instead.
    if (!answer) {
        return {};
    }
    return Answer{answer->status, answer->body, answer->headers};
}

// Goes to demoPortal()'s port; a test that starts its own portal calls the overload that takes a
// port.
Answer getWith(ApiClient&, const std::string& path, const std::string& token,
               const httplib::Headers& headers) {
    return getWith(demoPortal().port(), path, token, headers);
}

// An empty tag fails here because two empty tags would compare equal in changedBetween and hide a
// change.
std::map<std::string, std::string> tagsOf(ApiClient& client, const std::string& token) {
    std::map<std::string, std::string> tags;
    for (const std::string& path : kKept) {
        const Answer answer = client.get(path, token);
        EXPECT_EQ(answer.status, 200) << path;
        tags[path] = answer.header("ETag");
        EXPECT_FALSE(tags[path].empty()) << path;
    }
    return tags;
}

// Both maps come from tagsOf and so have the same keys; at() would throw on a path that after
// lacks. With news=A, main=B before and news=A, main=C after, the result is {main}.
std::set<std::string> changedBetween(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::set<std::string> changed;
    for (const auto& [path, tag] : before) {
        if (after.at(path) != tag) {
            changed.insert(path);
        }
    }
    return changed;
}

std::string uniqueTitle(const std::string& stem) {
    return stem + " " + uniqueSuffix();
}

} // namespace

// Each write changes exactly the kept answers that show what it wrote: a read right after it
// shows the write, and every other kept answer keeps its bytes and its tag.
TEST(KeptAnswers, EachWriteChangesExactlyTheAnswersThatShowIt) {
    const std::string admin = tokenOf("ADMIN");
    // Created ahead of the cases: made inside the department case, the new manager would change
    // /api/employees by itself and hide whether the department does.
    const std::string leadId =
        createEmployee("MANAGER", "kept-answer-password")["id"].get<std::string>();
    // One write and the paths whose tags must differ after it. The set is compared for equality,
    // so a change too many fails the case just like one too few.
    struct Case {
        std::string name;
        std::function<std::string()> write; // answers a text the changed answers must show
        std::set<std::string> changes;
    };
    const std::vector<Case> cases = {
        {"employee created",
         [] {
             return createEmployee("EMPLOYEE", "kept-answer-password")["email"].get<std::string>();
         },
         {"/api/employees", "/api/main"}},
        {"department created",
         [&] {
             const std::string name = uniqueTitle("Отдел кэша");
             EXPECT_EQ(
                 api().post("/api/departments", {{"name", name}, {"leadId", leadId}}, admin).status,
                 201);
             return name;
         },
         // The head now shows the department in the employee list.
         {"/api/departments", "/api/employees", "/api/main"}},
        {"news published",
         [&] {
             const std::string title = uniqueTitle("Новость кэша");
             EXPECT_EQ(
                 api().post("/api/news", {{"title", title}, {"content", "<p>x</p>"}}, admin).status,
                 201);
             return title;
         },
         {"/api/news", "/api/main"}},
        {"article published",
         [&] {
             const std::string title = uniqueTitle("Статья кэша");
             EXPECT_EQ(
                 api()
                     .post("/api/knowledge", {{"title", title}, {"content", "<p>x</p>"}}, admin)
                     .status,
                 201);
             return title;
         },
         {"/api/knowledge", "/api/main"}},
        {"file uploaded",
         [&] {
             const std::string name = "kept-" + uniqueSuffix() + ".txt";
             EXPECT_EQ(api()
                           .postParts("/api/files/upload",
                                      {{"files", "kept answer bytes", name, "text/plain"}}, admin)
                           .status,
                       201);
             // Cuts the four characters of ".txt", so kept-42.txt is looked up as kept-42, whether
             // or not the list shows the extension with the name.
             return name.substr(0, name.size() - 4);
         },
         {"/api/files", "/api/main"}},
        {"signed in", [] { return signInAs("EMPLOYEE").accessToken.empty() ? "x" : ""; }, {}},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        // Snapshots are taken anew around each write, so a case does not answer for what an
        // earlier one changed. An empty set of changes means that all six tags must stay.
        const auto before = tagsOf(api(), admin);
        const std::string shown = change.write();
        const auto after = tagsOf(api(), admin);
        EXPECT_EQ(changedBetween(before, after), change.changes);
        for (const std::string& path : change.changes) {
            // /api/main is held to a changed tag only; its body is not searched for the text.
            if (path != "/api/main") {
                EXPECT_NE(api().get(path, admin).body.find(shown), std::string::npos) << path;
            }
        }
    }
}

TEST(KeptAnswers, ATagFromBeforeAWriteNeverGetsA304AfterIt) {
    const std::string admin = tokenOf("ADMIN");
    // Each form has its own tag, so the whole round runs for both: fetch, get 304s with the tag,
    // publish, then see the same tag refused.
    for (const bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "identity");
        const httplib::Headers accept =
            gzip ? httplib::Headers{{"Accept-Encoding", "gzip"}} : httplib::Headers{};
        const Answer first = getWith(api(), "/api/news", admin, accept);
        ASSERT_EQ(first.status, 200);
        const std::string tag = first.header("ETag");
        // A weak tag would start with W, and the "W/" put before it below would no longer make a
        // valid tag.
        ASSERT_EQ(tag.front(), '"');
        // Four forms that must match: the tag itself, its weak spelling (If-None-Match compares
        // without regard to W/), the tag second in a list, and the wildcard.
        for (const std::string& ifNoneMatch :
             {tag, "W/" + tag, "\"other\", " + tag, std::string("*")}) {
            // httplib::Headers is a multimap: emplace would add a second If-None-Match beside the
            // first, so each request starts from a fresh copy.
            auto headers = accept;
            headers.emplace("If-None-Match", ifNoneMatch);
            const Answer same = getWith(api(), "/api/news", admin, headers);
            EXPECT_EQ(same.status, 304) << ifNoneMatch;
            EXPECT_TRUE(same.body.empty());
            EXPECT_EQ(same.header("ETag"), tag);
        }
        EXPECT_EQ(api()
                      .post("/api/news", {{"title", uniqueTitle("Новость тега")}, {"content", "x"}},
                            admin)
                      .status,
                  201);
        auto headers = accept;
        headers.emplace("If-None-Match", tag);
        const Answer after = getWith(api(), "/api/news", admin, headers);
        EXPECT_EQ(after.status, 200);
        EXPECT_NE(after.header("ETag"), tag);
        EXPECT_FALSE(after.body.empty());
    }
    // The two forms are different bytes, so they never share a tag.
    EXPECT_NE(getWith(api(), "/api/employees", admin, {{"Accept-Encoding", "gzip"}}).header("ETag"),
              api().get("/api/employees", admin).header("ETag"));
}

TEST(KeptAnswers, HeadGivesTheHeadOfTheGetWithoutItsBody) {
    const std::string admin = tokenOf("ADMIN");
    const auto files = api().get("/api/files", admin).json();
    // files[0] is read below, and indexing an empty array is undefined, so the test has to stop
    // here.
    ASSERT_FALSE(files.empty());
    const std::string profileId = signInAs("EMPLOYEE").user["profile"]["id"];
    const std::vector<std::string> paths = {
        "/api/employees",
        "/api/main",
        "/api/employees/" + profileId,
        "/api/search?q=%D0%B8&type=all",
        "/api/update",
        "/api/files/download/" + files[0]["id"].get<std::string>(),
        "/api/nowhere",
    };
    httplib::Client client("127.0.0.1", demoPortal().port());
    // Left packed, the GET body has the size that was sent; unpacked, it would not match the
    // Content-Length of a gzip answer.
    client.set_decompress(false);
    for (const std::string& path : paths) {
        for (const bool gzip : {false, true}) {
            SCOPED_TRACE(path + (gzip ? " gzip" : ""));
            httplib::Headers headers{{"Authorization", "Bearer " + admin}};
            if (gzip) {
                headers.emplace("Accept-Encoding", "gzip");
            }
            const auto get = client.Get(path, headers);
            const auto head = client.Head(path, headers);
            ASSERT_TRUE(get && head);
            EXPECT_EQ(head->status, get->status);
            EXPECT_TRUE(head->body.empty());
            EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(get->body.size()));
            EXPECT_EQ(head->get_header_value("Content-Length"),
                      get->get_header_value("Content-Length"));
            // A header missing on both sides reads as an empty string twice and passes; one sent
            // with only one of the two answers fails.
            for (const char* name :
                 {"Content-Type", "Content-Encoding", "ETag", "Vary", "Content-Disposition"}) {
                EXPECT_EQ(head->get_header_value(name), get->get_header_value(name)) << name;
            }
        }
    }
}

// Kept answers are the bytes the routes have always sent: the gzip form is the plain one
// compressed, a list is its records as each record's own answer gives them, and a portal that
// starts afresh on the same data (nothing kept yet) answers the very same bytes and tags.
TEST(KeptAnswers, KeptBytesAreTheBytesBuiltAfresh) {
    // The process id keeps parallel runs apart. Ids are reused, so leftovers of a run that was cut
    // short are removed first.
    const auto folder =
        std::filesystem::temp_directory_path() / ("veltan-kept-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::map<std::string, std::pair<Answer, Answer>> first;
    std::string publicUrl;
    {
        // The enclosing block ends this portal before the next one opens the folder. Only this
        // start gets --demo; the second must find its data on disk.
        auto portal = startPortal({"--demo", "--fast-hash"}, folder);
        publicUrl = "http://127.0.0.1:" + std::to_string(portal->port());
        ApiClient client(portal->port());
        const DemoLogin login = demoLogin("ADMIN");
        const std::string token = client.signIn(login.email, login.password).accessToken;
        for (const std::string& path : kKept) {
            SCOPED_TRACE(path);
            // Asked twice: the second answer comes from what the first one kept.
            client.get(path, token);
            const Answer plain = client.get(path, token);
            const Answer packed =
                getWith(portal->port(), path, token, {{"Accept-Encoding", "gzip"}});
            ASSERT_EQ(plain.status, 200);
            // From 1024 bytes on the answer must come packed; at 1023 bytes a client that accepts
            // gzip must still get the plain bytes.
            if (plain.body.size() >= 1024) {
                EXPECT_EQ(packed.header("Content-Encoding"), "gzip");
                EXPECT_EQ(gunzip(packed.body), plain.body);
            } else {
                EXPECT_EQ(packed.body, plain.body);
            }
            first[path] = {plain, packed};
        }
        for (const auto& [list, item] :
             {std::pair{"/api/employees", "/api/employees/"}, std::pair{"/api/news", "/api/news/"},
              std::pair{"/api/knowledge", "/api/knowledge/"}}) {
            std::string joined = "[";
            // Joins the raw bodies, not parsed values, so key order and spacing count too: records
            // {a} and {b} give [{a},{b}]. The comma is skipped while joined holds only the
            // bracket.
            for (const auto& record : nlohmann::json::parse(first[list].first.body)) {
                joined += (joined.size() > 1 ? "," : "") +
                          client.get(item + record["id"].get<std::string>(), token).body;
            }
            EXPECT_EQ(first[list].first.body, joined + "]") << list;
        }
    }
    // The same public address, so image links are the same text.
    auto again = startPortal({"--fast-hash", "--public-url", publicUrl}, folder);
    ApiClient client(again->port());
    const DemoLogin login = demoLogin("ADMIN");
    const std::string token = client.signIn(login.email, login.password).accessToken;
    for (const std::string& path : kKept) {
        SCOPED_TRACE(path);
        // Asked once here, unlike above: this portal has not been asked for the path before.
        const Answer plain = client.get(path, token);
        const Answer packed = getWith(again->port(), path, token, {{"Accept-Encoding", "gzip"}});
        EXPECT_EQ(plain.body, first[path].first.body);
        EXPECT_EQ(plain.header("ETag"), first[path].first.header("ETag"));
        EXPECT_EQ(packed.body, first[path].second.body);
        EXPECT_EQ(packed.header("ETag"), first[path].second.header("ETag"));
    }
    // The portal has to stop before the folder it works in is deleted.
    again.reset();
    std::filesystem::remove_all(folder);
}

// Sign-in, renewal and password changes carry a few short fields: a larger body is refused
// before it is read, while uploads keep the general limit.
TEST(KeptAnswers, SmallRoutesRefuseBodiesOver16KiB) {
    const std::string employee = signInAs("EMPLOYEE").accessToken;
    // The JSON around the letters adds 12 bytes: big is 17 * 1024 + 12 = 17420, over the limit of
    // 16384, and fits is 15372, under it.
    const std::string big = "{\"email\":\"" + std::string(17 * 1024, 'a') + "\"}";
    const std::string fits = "{\"email\":\"" + std::string(15 * 1024, 'a') + "\"}";
    for (const std::string path :
         {"/api/auth/login", "/api/auth/refresh", "/api/employees/change-password",
          "/api/employees/change-password/1001"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(api().send("POST", path, big, "application/json", employee).status, 413);
        // The shorter body is no valid request either, so only 413 is ruled out, not some other
        // refusal.
        EXPECT_NE(api().send("POST", path, fits, "application/json", employee).status, 413);
    }
    // The same 17420 bytes pass the size check on another route, so the low limit is not a general
    // one.
    EXPECT_NE(api().send("POST", "/api/news", big, "application/json", employee).status, 413);
}
