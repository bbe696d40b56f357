/*
 * Checks uploading, listing, downloading and deleting files, mostly on the shared demo portal; the
 * size limit gets a portal of its own. Ordinary requests go through the API client, while tests
 * that depend on chunks or on a half-read answer write HTTP by hand over a raw connection. Stored
 * content is checked through downloads, and the data folder is inspected to show that nothing
 * extra was left there.
 */
#include "demo_portal.h"
#include "raw_connection.h"

#include <gtest/gtest.h>
#include <set>

using namespace veltan::portal::testing;

namespace {

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound still admits an escape at the very end, as its second digit is then the last
        // character. "%D0%B8" becomes the two bytes of "и"; a cut-off escape such as "%D" is
        // copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop itself steps over the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

nlohmann::json uploadOne(const std::string& name, const std::string& content,
                         const std::string& role) {
    const Answer answer = api().postParts("/api/files/upload",
                                          {{"files", content, name, "text/plain"}}, tokenOf(role));
    EXPECT_EQ(answer.status, 201) << answer.body;
    // The upload answers an array with an entry per file, even for a single one.
    return answer.json()[0];
}

// Every file under a portal's data folder but its access log, which grows with each answer.
std::set<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    // Holds paths and no sizes, so comparing two sets notices files that appear or vanish, not
    // ones that grow.
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "access.log") {
            found.insert(entry.path());
        }
    }
    return found;
}

} // namespace

TEST(FileContract, SeveralFilesInOneUploadAreListedWithUploader) {
    const Answer upload = api().postParts("/api/files/upload",
                                          {{"files", "один", "one.txt", "text/plain"},
                                           {"files", "два", "two.pdf", "application/pdf"},
                                           {"files", "три", "три", ""}},
                                          tokenOf("EMPLOYEE"));
    ASSERT_EQ(upload.status, 201) << upload.body;
    ASSERT_EQ(upload.json().size(), 3u);

    const auto files = api().get("/api/files", tokenOf("EMPLOYEE")).json();
    const SignIn employee = signInAs("EMPLOYEE");
    int found = 0;
    for (const auto& file : files) {
        EXPECT_TRUE(file["id"].is_string());
        EXPECT_TRUE(file["size"].is_number());
        EXPECT_TRUE(file["createdAt"].is_string());
        if (file["title"] == "two.pdf") {
            ++found;
            EXPECT_EQ(file["extension"], "pdf");
            // The size counts bytes, not letters: these three Cyrillic letters take six.
            EXPECT_EQ(file["size"], std::string("два").size());
            EXPECT_EQ(file["user"]["id"], employee.user["id"]);
            EXPECT_EQ(file["user"]["profile"]["fullName"], "Кузнецова Мария Андреевна");
        }
        if (file["title"] == "три") {
            ++found;
            EXPECT_EQ(file["extension"], "");
        }
    }
    // One match for each of the two titles; a title listed twice would fail here as well.
    EXPECT_EQ(found, 2);
}

TEST(FileContract, DownloadNamesCyrillicFilesInBothForms) {
    const std::string name = "Отчёт за квартал \"итог\".txt";
    const auto file = uploadOne(name, "содержимое отчёта", "MANAGER");
    const Answer download =
        api().get("/api/files/download/" + file["id"].get<std::string>(), tokenOf("EMPLOYEE"));
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.body, "содержимое отчёта");
    EXPECT_EQ(download.header("Content-Type"), "text/plain");
    const std::string disposition = download.header("Content-Disposition");
    const std::string marker = "filename*=UTF-8''";
    const auto extended = disposition.find(marker);
    // Fatal, because the position is used for cutting the string next.
    ASSERT_NE(extended, std::string::npos) << disposition;
    EXPECT_EQ(percentDecoded(disposition.substr(extended + marker.size())), name);
    EXPECT_NE(disposition.find("attachment; filename=\""), std::string::npos);
    // 10 is the length of the text searched for, so the fallback begins right after its opening
    // quote. The extended form has an asterisk before the equals sign and does not match.
    const auto fallbackStart = disposition.find("filename=\"") + 10;
    const std::string fallback =
        disposition.substr(fallbackStart, disposition.find('"', fallbackStart) - fallbackStart);
    // One underscore per character, not per byte: "Отчёт" gives five. The quotes around the last
    // word are replaced too, making six, since a bare quote would end the value early.
    EXPECT_EQ(fallback, "_____ __ _______ ______.txt");
    for (const char c : fallback) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
}

TEST(FileContract, OwnersDeleteTheirFilesAndAdministratorsAnyFile) {
    const auto employeeFile = uploadOne("мой.txt", "x", "EMPLOYEE");
    const auto managerFile = uploadOne("чужой.txt", "y", "MANAGER");
    const std::string employeePath = "/api/files/" + employeeFile["id"].get<std::string>();
    const std::string managerPath = "/api/files/" + managerFile["id"].get<std::string>();

    const Answer refused = api().remove(managerPath, tokenOf("EMPLOYEE"));
    EXPECT_EQ(refused.status, 403);
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(api().remove(employeePath, tokenOf("EMPLOYEE")).status, 200);
    // Succeeds only if the refused attempt above left the file in place.
    EXPECT_EQ(api().remove(managerPath, tokenOf("ADMIN")).status, 200);
    EXPECT_EQ(
        api()
            .get("/api/files/download/" + managerFile["id"].get<std::string>(), tokenOf("ADMIN"))
            .status,
        404);
    // Deleting the same file again answers 404, not a second success.
    EXPECT_EQ(api().remove(managerPath, tokenOf("ADMIN")).status, 404);
}

// Ranges are not served: a request for many ranges of a file gets the file once, whole, for
// downloads and images alike, so a download can never be multiplied in the portal's memory.
TEST(FileContract, ManyRangesAreAnsweredWithTheWholeFileOnce) {
    const std::string content(64 * 1024, 'r');
    const std::string fileId = uploadOne("ranges.txt", content, "EMPLOYEE")["id"];
    const Answer image = api().postParts(
        "/api/news/upload", {{"file", tinyPng(), "a.png", "image/png"}}, tokenOf("ADMIN"));
    const std::string url = image.json()["url"];

    // Builds 2001 ranges that each cover the whole file. Served one by one, the 64 KiB download
    // would grow to about 131 million bytes.
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 2000; ++i) {
        ranges += ",0-";
    }
    struct Case {
        std::string path;
        std::size_t size;
    };
    for (const Case& c : {Case{"/api/files/download/" + fileId, content.size()},
                          Case{url.substr(url.find("/api/")) + "?token=" + tokenOf("EMPLOYEE"),
                               tinyPng().size()}}) {
        const Answer answer =
            api().send("GET", c.path, "", "", tokenOf("EMPLOYEE"), {{"Range", ranges}});
        EXPECT_EQ(answer.status, 200) << c.path;
        EXPECT_EQ(answer.body.size(), c.size) << c.path;
        EXPECT_EQ(answer.header("Content-Type").find("multipart/byteranges"), std::string::npos);
    }
}

// A download is the stored bytes exactly, every byte value included, with their length
// announced up front so the client can tell a cut answer from a whole one.
TEST(FileContract, DownloadIsTheExactBytesWithTheirLength) {
    // The odd length is no multiple of any even block size, so the last block read is a partial
    // one.
    std::string content(3 * 1024 * 1024 + 17, '\0');
    // A xorshift generator with a fixed seed gives the same bytes on every run. The seed must not
    // be zero, because the shifts would then yield nothing but zeros.
    std::uint32_t state = 2463534242u;
    for (char& byte : content) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state & 0xff);
    }
    const std::string id = uploadOne("данные.bin", content, "EMPLOYEE")["id"];
    const Answer download = api().get("/api/files/download/" + id, tokenOf("MANAGER"));
    ASSERT_EQ(download.status, 200);
    EXPECT_EQ(download.header("Content-Length"), std::to_string(content.size()));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of binary data.
    EXPECT_TRUE(download.body == content);
}

// Uploads larger than --max-body-bytes are refused whether their length is announced or they
// come in chunks, and nothing of them stays on disk.
TEST(FileContract, UploadOverTheBodyLimitIs413AndLeavesNothing) {
    const auto portal = startPortal({"--fast-hash", "--max-body-bytes", "65536"});
    ApiClient client(portal->port());
    // 100,000 bytes against a limit of 65,536.
    const Answer announced = client.postParts(
        "/api/files/upload", {{"files", std::string(100'000, 'a'), "big.txt", "text/plain"}});
    EXPECT_EQ(announced.status, 413);
    EXPECT_FALSE(announced.message().empty());

    RawConnection chunked(portal->port());
    std::string request = "POST /api/files/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: multipart/form-data; boundary=b\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n";
    const std::string piece(16 * 1024, 'c');
    // Each chunk is 4000 hexadecimal, or 16,384 bytes. Four of them reach the limit exactly and
    // the fifth passes it. The closing empty chunk is never sent, so the portal has to answer
    // before the body ends.
    for (int i = 0; i < 6; ++i) {
        request += "4000\r\n" + piece + "\r\n";
    }
    chunked.send(request);
    EXPECT_NE(chunked.receive(std::chrono::seconds(5)).find(" 413 "), std::string::npos);

    for (const char* folder : {"incoming", "files"}) {
        const auto path = portal->dataDirectory() / folder;
        // The folder may not have been created at all, which is fine too; is_empty would throw for
        // a missing one, so exists is asked first.
        EXPECT_TRUE(!std::filesystem::exists(path) || std::filesystem::is_empty(path)) << folder;
    }
}

// A download is sent as it is read, from either storage: its first bytes arrive while the
// client has taken only a little of it, and no copy of the file is made for it anywhere.
TEST(FileContract, ADownloadIsSentAsItIsReadWithoutACopy) {
    const std::string content(12 * 1024 * 1024, 'd');
    const std::string id = uploadOne("большой.bin", content, "EMPLOYEE")["id"];
    // Taken after the upload, so the stored file itself belongs to the starting picture.
    const auto before = filesUnder(demoPortal().dataDirectory());

    RawConnection client(demoPortal().port());
    client.send("GET /api/files/download/" + id +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + tokenOf("EMPLOYEE") +
                "\r\n\r\n");
    // Takes at least 64 KiB of the 12 MiB and then stops reading, which leaves the download
    // unfinished during the checks below.
    const std::string start = client.receiveAtLeast(64 * 1024, std::chrono::seconds(20));
    ASSERT_EQ(start.rfind("HTTP/1.1 200", 0), 0u) << start.substr(0, 200);
    EXPECT_NE(start.find("Content-Length: " + std::to_string(content.size())), std::string::npos);
    const auto bodyStart = start.find("\r\n\r\n");
    ASSERT_NE(bodyStart, std::string::npos);
    // Whatever arrived after the blank line must already be file content; its length varies with
    // how much was received.
    EXPECT_EQ(start.substr(bodyStart + 4), std::string(start.size() - bodyStart - 4, 'd'));
    // Compared while the connection is still open, when a temporary copy made for this download
    // would still be found.
    EXPECT_EQ(filesUnder(demoPortal().dataDirectory()), before);
}
