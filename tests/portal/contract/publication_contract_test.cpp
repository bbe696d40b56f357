/*
 * Exercises news and knowledge articles over HTTP: the shape of the lists, creation as multipart
 * and as JSON, partial updates, preview pictures, access to images, and a heavy save beside
 * running sign-ins. The tests write to one demo portal, so list sizes are checked as minimums and
 * a test that edits a record creates it first. Both kinds share the shape in
 * expectPublicationShape. Image links arrive as full URLs, and imagePath turns them into paths
 * that can be requested with a token parameter.
 */
#include "demo_portal.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace veltan::portal::testing;

namespace {

std::string imagePath(const std::string& url) {
    const auto api = url.find("/api/images/");
    return api == std::string::npos ? std::string() : url.substr(api);
}

// Holds the fields that news and articles have in common. category and preview can be absent, so
// the tests check them on their own.
void expectPublicationShape(const nlohmann::json& item) {
    EXPECT_TRUE(item["id"].is_string());
    EXPECT_TRUE(item["title"].is_string());
    EXPECT_TRUE(item["content"].is_string());
    EXPECT_TRUE(item["tags"].is_array());
    EXPECT_TRUE(item["pinned"].is_boolean());
    EXPECT_TRUE(item["createdAt"].is_string());
    EXPECT_TRUE(item["authorId"].is_string() || item["authorId"].is_null());
}

} // namespace

TEST(PublicationContract, ListsHoldTheDemoCompanyWithAuthors) {
    // The counts are lower bounds, because other tests add records to the same portal.
    for (const auto& [path, count] : std::vector<std::pair<std::string, std::size_t>>{
             {"/api/news", 20}, {"/api/knowledge", 30}}) {
        const Answer answer = api().get(path, tokenOf("EMPLOYEE"));
        ASSERT_EQ(answer.status, 200) << path;
        const auto items = answer.json();
        ASSERT_TRUE(items.is_array());
        EXPECT_GE(items.size(), count) << path;
        for (const auto& item : items) {
            expectPublicationShape(item);
        }
        EXPECT_TRUE(items[0]["author"]["profile"]["fullName"].is_string()) << path;
    }
}

TEST(PublicationContract, NewsCreatedAsMultipartWithTagsPinAndPreview) {
    // Form fields are plain text: "true" must come back as a JSON boolean, and the repeated tags[]
    // parts as one array in the order sent.
    const Answer created = api().postParts("/api/news",
                                           {{"title", "Тестовая новость с превью"},
                                            {"content", "<p>Текст <strong>новости</strong></p>"},
                                            {"category", "press"},
                                            {"pinned", "true"},
                                            {"tags[]", "первый"},
                                            {"tags[]", "второй2"},
                                            {"file", tinyPng(), "превью.png", "image/png"}},
                                           tokenOf("MANAGER"));
    ASSERT_EQ(created.status, 201) << created.body;
    const auto item = created.json();
    expectPublicationShape(item);
    EXPECT_EQ(item["title"], "Тестовая новость с превью");
    EXPECT_EQ(item["category"], "press");
    EXPECT_EQ(item["pinned"], true);
    EXPECT_EQ(item["tags"], nlohmann::json({"первый", "второй2"}));
    // The request names no author; the id has to come from the token it was sent with.
    EXPECT_EQ(item["authorId"], signInAs("MANAGER").user["id"]);
    EXPECT_EQ(item["author"]["profile"]["fullName"], "Орлов Дмитрий Сергеевич");
    const std::string preview = item["preview"];
    // rfind with position 0 can match only at the very start, which makes this a prefix check.
    EXPECT_EQ(preview.rfind(
                  "http://127.0.0.1:" + std::to_string(demoPortal().port()) + "/api/images/", 0),
              0u)
        << preview;

    // Read back by another role, which must get the same preview URL as the author did.
    const Answer single =
        api().get("/api/news/" + item["id"].get<std::string>(), tokenOf("EMPLOYEE"));
    ASSERT_EQ(single.status, 200);
    EXPECT_EQ(single.json()["authorName"], "Орлов Дмитрий Сергеевич");
    EXPECT_EQ(single.json()["preview"], preview);
}

TEST(PublicationContract, ImagesAreServedOnlyWithAValidTokenParameter) {
    const Answer upload = api().postParts(
        "/api/knowledge/upload", {{"file", tinyPng(), "схема.png", "image/png"}}, tokenOf("ADMIN"));
    ASSERT_EQ(upload.status, 201) << upload.body;
    const std::string path = imagePath(upload.json()["url"]);
    // With an empty path the requests below would not reach the image route, and their statuses
    // would prove nothing about it.
    ASSERT_FALSE(path.empty());

    EXPECT_EQ(api().get(path).status, 401);
    EXPECT_EQ(api().get(path + "?token=forged").status, 401);
    // The bearer header is not how images are authorised.
    EXPECT_EQ(api().get(path, tokenOf("EMPLOYEE")).status, 401);
    const Answer image = api().get(path + "?token=" + tokenOf("EMPLOYEE"));
    ASSERT_EQ(image.status, 200);
    EXPECT_EQ(image.header("Content-Type"), "image/png");
    // Keeps browsers from guessing another type from the bytes.
    EXPECT_EQ(image.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(image.body, tinyPng());
    // %2F is an encoded slash, so the decoded name would be ../portal.db, outside the images. The
    // token is a valid one here, so the 404 is about the name.
    EXPECT_EQ(api().get("/api/images/..%2Fportal.db?token=" + tokenOf("EMPLOYEE")).status, 404);
}

TEST(PublicationContract, OnlyRasterImagesAreAccepted) {
    // The second part has a PNG name and type but holds HTML, so only a look at the bytes can
    // refuse it.
    const std::vector<Part> notImages = {
        {"file", "<svg onload=\"alert(1)\"></svg>", "a.svg", "image/svg+xml"},
        {"file", "<html></html>", "a.png", "image/png"},
    };
    for (const Part& part : notImages) {
        const Answer answer = api().postParts("/api/news/upload", {part}, tokenOf("ADMIN"));
        EXPECT_EQ(answer.status, 400) << part.filename;
        EXPECT_FALSE(answer.message().empty());
    }
}

TEST(PublicationContract, ArticleCreatedAndUpdatedAsJson) {
    const Answer created = api().post("/api/knowledge",
                                      {{"title", "Статья для проверки"},
                                       {"content", "<p>Первая версия</p>"},
                                       {"category", "processes"},
                                       {"pinned", false},
                                       {"tags", {"процесс"}}},
                                      tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201) << created.body;
    const auto article = created.json();
    EXPECT_EQ(article["category"], "processes");
    // Without a picture the key is left out, not sent as null.
    EXPECT_FALSE(article.contains("preview"));
    const std::string id = article["id"];

    // The editor leaves category and tags out when they were removed: they are cleared;
    // the title left out is kept.
    const Answer updated =
        api().patch("/api/knowledge/" + id, {{"content", "<p>Вторая версия</p>"}, {"pinned", true}},
                    tokenOf("ADMIN"));
    ASSERT_EQ(updated.status, 200) << updated.body;
    const auto saved = updated.json();
    EXPECT_EQ(saved["title"], "Статья для проверки");
    EXPECT_EQ(saved["content"], "<p>Вторая версия</p>");
    EXPECT_EQ(saved["pinned"], true);
    EXPECT_FALSE(saved.contains("category"));
    EXPECT_EQ(saved["tags"], nlohmann::json::array());
    EXPECT_EQ(saved["createdAt"], article["createdAt"]);

    // An article id is no news id.
    EXPECT_EQ(api().get("/api/news/" + id, tokenOf("ADMIN")).status, 404);
    ASSERT_EQ(api().remove("/api/knowledge/" + id, tokenOf("ADMIN")).status, 200);
    EXPECT_EQ(api().get("/api/knowledge/" + id, tokenOf("ADMIN")).status, 404);
}

TEST(PublicationContract, NewsUpdateKeepsThePreviewUnlessANewFileComes) {
    const Answer created = api().postParts("/api/news",
                                           {{"title", "Новость для правки"},
                                            {"content", "<p>Текст</p>"},
                                            {"pinned", "false"},
                                            {"file", tinyPng(), "a.png", "image/png"}},
                                           tokenOf("ADMIN"));
    ASSERT_EQ(created.status, 201);
    const std::string id = created.json()["id"];
    const std::string firstPreview = created.json()["preview"];

    const Answer edited = api().patchParts("/api/news/" + id,
                                           {{"title", "Новость после правки"},
                                            {"content", "<p>Текст</p>"},
                                            {"category", "all"},
                                            {"pinned", "false"}},
                                           tokenOf("ADMIN"));
    ASSERT_EQ(edited.status, 200) << edited.body;
    EXPECT_EQ(edited.json()["title"], "Новость после правки");
    EXPECT_EQ(edited.json()["category"], "all");
    // No file part was sent, so the URL has to stay the same.
    EXPECT_EQ(edited.json()["preview"], firstPreview);

    // The picture is tinyPng() once more, so the new URL cannot depend on the image bytes alone.
    const Answer replaced = api().patchParts(
        "/api/news/" + id, {{"pinned", "false"}, {"file", tinyPng(), "b.png", "image/png"}},
        tokenOf("ADMIN"));
    ASSERT_EQ(replaced.status, 200);
    EXPECT_NE(replaced.json()["preview"], firstPreview);
    // The replaced picture is gone.
    EXPECT_EQ(api().get(imagePath(firstPreview) + "?token=" + tokenOf("ADMIN")).status, 404);
}

TEST(PublicationContract, DemoContentUsesTheStoredVocabulary) {
    // Joined because each fragment has to occur in some article, not in every one.
    std::string all;
    for (const auto& article : api().get("/api/knowledge", tokenOf("EMPLOYEE")).json()) {
        all += article["content"].get<std::string>();
    }
    // Compared byte for byte: a change to the stored markup or its class names has to be made here
    // too.
    for (const char* fragment :
         {"<ul class=\"list-disc ml-7.5\"><li><p>", "<ol class=\"list-decimal ml-7.5\">",
          "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\">",
          "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code class=\"language-bash\">",
          "<img src=\"http://127.0.0.1:"}) {
        EXPECT_NE(all.find(fragment), std::string::npos) << fragment;
    }
    // Image links come without a token; a reader adds its own, as the image test does.
    EXPECT_EQ(all.find("token="), std::string::npos);
}

// Working out an article's search text must not hold the database's write lock: a long run
// of ampersands is saved while sign-ins keep being answered.
TEST(PublicationContract, AmpersandRunSavedWhileSignInsGoOn) {
    const std::string content = "<p>" + std::string(3'000'000, '&') + "</p>";
    const std::string token = tokenOf("ADMIN");
    // Both the result and the stop signal: 0 means the save is still running, and a status ends
    // the sign-in loop. Atomic, since one thread writes it while the other reads.
    std::atomic<int> saved = 0;
    // Captures by reference, so content, token and saved must outlive the thread; the join below
    // sees to that.
    std::thread writer([&] {
        // A client of its own, as the main thread keeps using api() meanwhile.
        ApiClient own(demoPortal().port());
        saved = own.post("/api/knowledge",
                         {{"title", "Амперсанды"}, {"content", content}, {"pinned", false}}, token)
                    .status;
    });
    const DemoLogin login = demoLogin("EMPLOYEE");
    // Stops after 100 sign-ins even if the save takes longer. The check inside must stay an
    // EXPECT: an ASSERT would return with the thread still joinable, and its destructor would end
    // the process.
    for (int i = 0; i < 100 && saved == 0; ++i) {
        EXPECT_EQ(
            api()
                .post("/api/auth/login", {{"email", login.email}, {"password", login.password}})
                .status,
            200)
            << i;
    }
    // The loop may have run out with saved still 0, so the final status can be read only after the
    // join.
    writer.join();
    EXPECT_EQ(saved, 201);
}
