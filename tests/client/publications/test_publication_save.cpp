// The editor form's rules: the four save requests exactly as sent, the tag input filter, the
// empty-content rule and the saved publication handed back.
#include "PublicationSave.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::session;

using namespace veltan::publications;

namespace {

// "name=value" per text part, "name=<file name|type|size>" for a file read while sending.
QStringList partsOf(const ApiBody& body) {
    // std::get throws if the body holds another alternative, so calling this also checks that the
    // request is multipart. The size is read from disk at sourcePath, so the file must still exist
    // when the parts are listed.
    QStringList parts;
    for (const MultipartPart& part : std::get<ApiBody::Multipart>(body.content()).parts) {
        parts.append(QString::fromUtf8(part.name) + u'=' +
                     (part.fileName.isEmpty()
                          ? QString::fromUtf8(part.data)
                          : QStringLiteral("<%1|%2|%3>")
                                .arg(part.fileName, QString::fromUtf8(part.contentType))
                                .arg(QFileInfo(part.sourcePath).size())));
    }
    return parts;
}

// Throws for a body that is not JSON. The text is returned exactly as it would be sent, so the
// comparisons below also depend on key order; QJsonObject keeps its keys sorted.
QString jsonOf(const ApiBody& body) {
    return QString::fromUtf8(std::get<ApiBody::Json>(body.content()).text);
}

// An empty id makes a new publication, any other id an edit. The id and category are read as
// Latin-1, so Cyrillic belongs only in the title, content and tags. The pinned flag is left at its
// default, which the expectations read as false.
PublicationDraft draft(PublicationKind kind, const char* id, const char* category,
                       QStringList tags = {}) {
    PublicationDraft made;
    made.kind = kind;
    made.id = QString::fromLatin1(id);
    made.title = QStringLiteral("Заголовок");
    made.content = QStringLiteral("<p>Текст</p>");
    made.category = QString::fromLatin1(category);
    made.tags = tags;
    return made;
}

TEST(PublicationSave, NewsCreateAndEditAsMultipart) {
    SaveRequest request;
    ASSERT_TRUE(buildSaveRequest(
        draft(PublicationKind::News, "", "all", {QStringLiteral("a"), QStringLiteral("b")}),
        request));
    EXPECT_TRUE(request.create);
    EXPECT_EQ(request.path, QStringLiteral("/news"));
    EXPECT_EQ(partsOf(request.body), (QStringList{"title=Заголовок", "content=<p>Текст</p>",
                                                  "pinned=false", "tags[]=a", "tags[]=b"}))
        << "a new item sends no category \"all\"";

    // The same request object is filled again, so the values left by the create call have to be
    // replaced: create turns false and the two tag parts disappear.
    ASSERT_TRUE(buildSaveRequest(draft(PublicationKind::News, "7", "all"), request));
    EXPECT_FALSE(request.create);
    EXPECT_EQ(request.path, QStringLiteral("/news/7"));
    EXPECT_EQ(partsOf(request.body), (QStringList{"title=Заголовок", "content=<p>Текст</p>",
                                                  "category=all", "pinned=false"}))
        << "an edit sends \"all\" and, with every tag removed, no tags at all";

    // A category that news does not accept is left out without failing the request, and so is an
    // empty title; the two remaining parts keep their order.
    PublicationDraft unknown = draft(PublicationKind::News, "7", "processes");
    unknown.title.clear();
    unknown.pinned = true;
    ASSERT_TRUE(buildSaveRequest(unknown, request));
    EXPECT_EQ(partsOf(request.body), (QStringList{"content=<p>Текст</p>", "pinned=true"}));
}

TEST(PublicationSave, NewsSendsOnlyAChosenPreviewFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("превью.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length 8 is passed explicitly, and 100 filler bytes follow, which gives the 108 expected
    // below. The file is closed before the request is built so that all the bytes are on disk when
    // its size is read.
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'));
    file.close();

    PublicationDraft withFile = draft(PublicationKind::News, "", "press");
    withFile.previewFile = path;
    SaveRequest request;
    ASSERT_TRUE(buildSaveRequest(withFile, request));
    EXPECT_EQ(partsOf(request.body).last(), QStringLiteral("file=<превью.png|image/png|108>"));
    EXPECT_TRUE(partsOf(request.body).contains(QStringLiteral("category=press")));

    // The folder exists but this name was never written in it, so building the request has to
    // report failure instead of leaving the file part out.
    withFile.previewFile = folder.filePath(QStringLiteral("нет.png"));
    EXPECT_FALSE(buildSaveRequest(withFile, request)) << "an unreadable file sends nothing";
}

TEST(PublicationSave, ArticlesAsJson) {
    SaveRequest request;
    PublicationDraft created = draft(PublicationKind::Article, "", "all");
    created.title.clear();
    ASSERT_TRUE(buildSaveRequest(created, request));
    EXPECT_EQ(request.path, QStringLiteral("/knowledge"));
    // Creating an article keeps an empty title as an empty string, while the news edit above drops
    // it.
    EXPECT_EQ(jsonOf(request.body),
              QStringLiteral(R"({"content":"<p>Текст</p>","pinned":false,"title":""})"));

    PublicationDraft edited =
        draft(PublicationKind::Article, "a/1", "all", {QStringLiteral("Тег")});
    edited.content.clear();
    ASSERT_TRUE(buildSaveRequest(edited, request));
    // The slash inside the id is percent-encoded, so the id stays a single path segment.
    EXPECT_EQ(request.path, QStringLiteral("/knowledge/a%2F1"));
    EXPECT_EQ(jsonOf(request.body),
              QStringLiteral(R"({"pinned":false,"tags":["Тег"],"title":"Заголовок"})"))
        << "an edited article sends no category \"all\" and no empty content";

    ASSERT_TRUE(buildSaveRequest(draft(PublicationKind::Article, "3", "cases"), request));
    EXPECT_TRUE(jsonOf(request.body).contains(QStringLiteral(R"("category":"cases")")));
    // The accepted categories depend on the kind: "press" goes out with news but is dropped from
    // an article.
    ASSERT_TRUE(buildSaveRequest(draft(PublicationKind::Article, "3", "press"), request));
    EXPECT_FALSE(jsonOf(request.body).contains(QStringLiteral("category")));
}

TEST(PublicationSave, TagInputKeepsLettersAndDigitsOnly) {
    // Besides the space and punctuation, ё and Ё are removed: their code points lie outside the
    // contiguous а-я and А-Я ranges.
    EXPECT_EQ(tagInputFilter(QStringLiteral("слово #1 ё-Ё_x")), QStringLiteral("слово1x"));
    EXPECT_EQ(tagInputFilter(QStringLiteral("AbcЯя09")), QStringLiteral("AbcЯя09"));
}

TEST(PublicationSave, ContentWithOnlyTagsIsEmpty) {
    // An image alone does not count as content.
    EXPECT_TRUE(contentIsEmpty(QStringLiteral("<p><img src=\"/a.png\"></p>")));
    EXPECT_TRUE(contentIsEmpty(QStringLiteral("<p> </p><p><br></p>")));
    EXPECT_FALSE(contentIsEmpty(QStringLiteral("<p>a</p>")));
    // A "<" that opens no tag is ordinary text and must not swallow what follows it.
    EXPECT_FALSE(contentIsEmpty(QStringLiteral("a < b")));
}

TEST(PublicationSave, SavedPublicationFallsBack) {
    const QDateTime now =
        QDateTime::fromString(QStringLiteral("2025-03-05T06:05:00Z"), Qt::ISODate);
    // The answer has no date and no pinned flag, its full name is empty and its tags are a string
    // instead of an array, so each of these takes a fallback.
    const QJsonObject answer =
        QJsonDocument::fromJson(R"({"id":9,"title":"T","authorId":"u1","preview":"/p.png",
                                   "author":{"profile":{"fullName":""}},"tags":"x"})")
            .object();
    const auto saved = savedPublication(answer, PublicationKind::News, QStringLiteral("Анна"), now);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->authorName, QStringLiteral("Анна"));
    EXPECT_EQ(saved->date, QStringLiteral("2025-03-05T06:05:00.000Z"));
    EXPECT_EQ(saved->tags, QStringList());
    EXPECT_FALSE(saved->pinned);
    EXPECT_EQ(saved->preview, QStringLiteral("/p.png"));
    // With no fallback name passed either, a fixed author name is used. The answer's preview is
    // ignored for an article.
    const auto article = savedPublication(answer, PublicationKind::Article, {}, now);
    ASSERT_TRUE(article);
    EXPECT_EQ(article->authorName, QStringLiteral("Администратор"));
    EXPECT_TRUE(article->preview.isEmpty());
    EXPECT_FALSE(savedPublication(QJsonObject{{"title", "T"}}, PublicationKind::News, {}, now))
        << "no id: nothing to put in the list";
}

} // namespace
