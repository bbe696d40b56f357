#include "ContentModel.h"
#include "ImageAddress.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace veltan::publications;

namespace {

struct TokenCase {
    const char* name;
    const char* portal;
    QString src;
    QString shown; // the address displayed with the token "T"
};

const QList<TokenCase> tokenCases = {
    {"absolute path", "http://portal.example:8080", "/api/images/a.png",
     "/api/images/a.png?token=T"},
    {"relative path", "http://portal.example:8080", "api/images/a.png", "api/images/a.png?token=T"},
    {"same origin", "http://portal.example:8080", "http://portal.example:8080/a.png",
     "http://portal.example:8080/a.png?token=T"},
    {"same origin in capitals", "http://portal.example:8080", "HTTP://PORTAL.EXAMPLE:8080/a.png",
     "HTTP://PORTAL.EXAMPLE:8080/a.png?token=T"},
    {"default port written", "https://portal.example", "https://portal.example:443/a.png",
     "https://portal.example:443/a.png?token=T"},
    {"portal under a path", "https://firm.example/crm", "https://firm.example/img/a.png",
     "https://firm.example/img/a.png?token=T"},
    {"query joined with ampersand", "http://portal.example:8080", "/a.png?size=2",
     "/a.png?size=2&token=T"},
    {"other scheme", "http://portal.example:8080", "https://portal.example:8080/a.png",
     "https://portal.example:8080/a.png"},
    {"other port", "http://portal.example:8080", "http://portal.example/a.png",
     "http://portal.example/a.png"},
    {"other host", "http://portal.example:8080", "http://evil.example:8080/a.png",
     "http://evil.example:8080/a.png"},
    {"scheme-relative other host", "http://portal.example:8080", "//evil.example/a.png",
     "//evil.example/a.png"},
    {"user info hiding a host", "http://portal.example:8080",
     "http://portal.example:8080@evil.example/a.png",
     "http://portal.example:8080@evil.example/a.png"},
    {"already tokened", "http://portal.example:8080", "/a.png?token=OLD", "/a.png?token=OLD"},
    {"already tokened after a query", "http://portal.example:8080", "/a.png?v=1&token=OLD",
     "/a.png?v=1&token=OLD"},
    {"script address", "http://portal.example:8080", "javascript:alert(1)", "javascript:alert(1)"},
    {"no portal yet", "", "/a.png", "/a.png"},
    {"empty", "http://portal.example:8080", "", ""},
};

class ImageToken : public testing::TestWithParam<TokenCase> {};

TEST_P(ImageToken, IsAddedOnlyForThePortalsOrigin) {
    const auto& c = GetParam();
    const QUrl portal(QString::fromLatin1(c.portal));
    EXPECT_EQ(addImageToken(c.src, QStringLiteral("T"), portal).toStdString(),
              c.shown.toStdString());
    // What is shown never changes what is stored.
    if (!hasImageToken(c.src)) {
        EXPECT_EQ(stripImageToken(addImageToken(c.src, QStringLiteral("T"), portal)), c.src);
    }
    // The fetched address carries the token exactly when the shown one got it.
    const QUrl fetched = imageFetchUrl(c.src, QStringLiteral("T"), portal);
    const bool tokenAdded = c.shown != c.src;
    EXPECT_EQ(fetched.query().contains(QLatin1StringView("token=T")), tokenAdded);
}

INSTANTIATE_TEST_SUITE_P(Addresses, ImageToken, testing::ValuesIn(tokenCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ImageToken, IsStrippedInEveryForm) {
    const QList<std::pair<QString, QString>> cases = {
        {"/a.png?token=T", "/a.png"},
        {"/a.png?v=1&token=T", "/a.png?v=1"},
        {"/a.png?v=1&amp;token=T", "/a.png?v=1"},
        {"/a.png?token=T&v=1", "/a.png"},
        {"/a.png?v=1", "/a.png?v=1"},
    };
    for (const auto& [src, stored] : cases) {
        EXPECT_EQ(stripImageToken(src), stored) << src.toStdString();
    }
}

TEST(ImageToken, NeverReachesStoredContent) {
    QTextDocument document;
    parseContent(QStringLiteral("<img src=\"/a.png?token=T1\"><img src=\"/b.png?v=1&amp;token=T2\">"
                                "<img src=\"/c.png?v=1&amp;amp;token=T3\">"),
                 document);
    EXPECT_EQ(
        serialiseContent(document),
        QStringLiteral("<img src=\"/a.png\"><img src=\"/b.png?v=1\"><img src=\"/c.png?v=1\">"));
}

TEST(ImageToken, FetchesOnlyWebAddresses) {
    const QUrl portal(QStringLiteral("http://portal.example:8080"));
    EXPECT_EQ(imageFetchUrl(QStringLiteral("/api/images/a.png"), QStringLiteral("T"), portal),
              QUrl(QStringLiteral("http://portal.example:8080/api/images/a.png?token=T")));
    EXPECT_FALSE(imageFetchUrl(QStringLiteral("file:///etc/passwd"), {}, portal).isValid());
    EXPECT_FALSE(imageFetchUrl(QStringLiteral("qrc:/x.png"), {}, portal).isValid());
    EXPECT_EQ(
        imageFetchUrl(QStringLiteral("https://cdn.example/x.png"), QStringLiteral("T"), portal),
        QUrl(QStringLiteral("https://cdn.example/x.png")));
}

} // namespace
