// The news feed, the knowledge base and the editor form against a real veltan-portal: an
// administrator writes, pins, illustrates, tags, edits and deletes a news item and an article;
// a manager gets no buttons on another author's item and the portal refuses a forged edit.
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "PortalClient.h"
#include "PortalJson.h"
#include "PortalSuite.h"
#include "PublicationFeed.h"
#include "PublicationForm.h"
#include "QueryCache.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace veltan::publications;

using namespace veltan::session;

namespace {

using veltan::publications::PublicationEntry;

// Drives feeds and editor forms through one signed-in client, so each check covers the request,
// the portal's verdict and the screen state that follows. A test signs in first, because the feed
// takes its viewer id from the session, then waits for the list to answer. A saved entry reaches
// the feed only when the test passes it to takeSaved; nothing here connects form and feed.
// Outcomes are read from client.notified, which gathers the messages of feeds and forms alike.
class PublicationsEndToEnd : public PortalSuite {
protected:
    // A feed of the kind showing the portal's list, as its screen holds it.
    std::unique_ptr<PublicationFeed> feedOf(bool news, const QString& role) {
        // The feed receives raw pointers into the fixture's client, so it must be destroyed before
        // the fixture is. Feeds held as locals of a test body meet this.
        auto feed = std::make_unique<PublicationFeed>(PublicationFeed::Frame{
            &client.access.queries(), &client.access.clients(), &client.notifications});
        feed->setViewerRole(role);
        feed->setViewerId(client.access.session().id());
        feed->setNews(news);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A feed that never answers is still returned, with the failure recorded.
        EXPECT_TRUE(waitUntil([&] { return feed->answered(); }));
        return feed;
    }

    // Fills and saves the form; what it handed back, or nothing when it did not save.
    std::optional<PublicationEntry> save(PublicationForm& form) {
        // Stays empty unless the form emits saved, which is how callers tell a refused save from
        // an accepted one.
        std::optional<PublicationEntry> saved;
        bool closed = false;
        QObject::connect(&form, &PublicationForm::saved, &form,
                         [&](const PublicationEntry& publication) { saved = publication; });
        QObject::connect(&form, &PublicationForm::closed, &form, [&] { closed = true; });
        // Counted before saving, so the wait below ends on a new message and not on one left by an
        // earlier step.
        const int notes = int(client.notified.size());
        form.save();
        // The end of the request and the message are awaited separately, so the helper does not
        // depend on which comes first.
        EXPECT_TRUE(waitUntil([&] { return !form.busy(); }));
        EXPECT_TRUE(waitUntil([&] { return client.notified.size() > notes; }));
        // The form must close exactly when it saved: a failed save leaves it open, and a
        // successful one may not stay on screen.
        EXPECT_EQ(closed, saved.has_value());
        return saved;
    }

    // Gives the form the same API clients and notifications as the feeds, with the real current
    // time in UTC as its clock.
    PublicationForm::Frame formFrame() {
        return {&client.access.clients(), &client.notifications,
                [] { return QDateTime::currentDateTimeUtc(); }};
    }

    // A shown card's roles by id: the featured card's or a grid card's.
    static QVariantMap cardOf(PublicationFeed& feed, const QString& id) {
        if (feed.featured().value(QStringLiteral("publicationId")).toString() == id) {
            return feed.featured();
        }
        PublicationCardsModel& cards = *feed.cards();
        for (int row = 0; row < cards.rowCount(); ++row) {
            const QModelIndex index = cards.index(row);
            if (index.data(PublicationCardsModel::PublicationIdRole).toString() == id) {
                // Only canEdit is copied from a grid row, while the featured branch returns its
                // whole map. Reading another key would give an invalid QVariant whenever the item
                // sits in the grid.
                return {
                    {QStringLiteral("canEdit"), index.data(PublicationCardsModel::CanEditRole)}};
            }
        }
        // The empty map makes canEdit read as false, so a missing card also fails a check that
        // expects true.
        ADD_FAILURE() << "no card " << id.toStdString();
        return {};
    }

    // gtest builds a new fixture for each test, so sessions and collected messages do not carry
    // over from one test to the next.
    PortalClient client;
};

TEST_F(PublicationsEndToEnd, AnAdministratorWritesEditsAndDeletesANewsItem) {
    ASSERT_TRUE(client.signIn(*portal, QStringLiteral("ADMIN")));
    auto feed = feedOf(true, QStringLiteral("ADMIN"));
    // With items already listed, coming first later on shows that the new item was really placed
    // ahead of others.
    ASSERT_FALSE(feed->empty());
    EXPECT_TRUE(feed->canCreate());

    // A real image file is written to disk because choosePreview takes a file URL.
    const QString picture = client.folder.filePath(QStringLiteral("превью.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);

    feed->openCreate();
    ASSERT_EQ(feed->view(), QStringLiteral("create"));
    PublicationForm form(formFrame());
    form.setNews(true);
    form.setViewerRole(QStringLiteral("ADMIN"));
    form.setTitle(QStringLiteral("Новый офис"));
    form.setContent(QStringLiteral("<p>Открываем <strong>офис</strong></p>"));
    form.setCategory(QStringLiteral("events"));
    form.setPinned(true);
    // The order counts: the first tag gets index 0 and the second index 1, and the stored list is
    // compared in that order.
    for (const char* tag : {"офис", "Казань"}) {
        form.setTagInput(QString::fromUtf8(tag));
        form.addTag();
    }
    form.choosePreview(QUrl::fromLocalFile(picture));
    ASSERT_TRUE(form.canSave());
    const auto created = save(form);
    // On failure every message so far is printed, since an empty result alone does not tell why
    // the save was refused.
    ASSERT_TRUE(created) << client.notified.join(u'\n').toStdString();
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Новость успешно создана"));
    EXPECT_FALSE(created->preview.isEmpty());

    // The item belongs to events, so the press filter would hide it. This makes takeSaved prove
    // that it resets the filter.
    feed->setCategory(QStringLiteral("press"));
    feed->takeSaved(*created);
    const QString id = portalText(created->id);
    EXPECT_EQ(feed->view(), QStringLiteral("list"));
    EXPECT_EQ(feed->category(), QStringLiteral("all")) << "every news item is shown again";
    EXPECT_EQ(feed->shownIds().first(), id) << "pinned and newest: the featured card";
    EXPECT_EQ(feed->featured().value(QStringLiteral("categoryLabel")).toString(),
              QStringLiteral("События"));

    // What the portal stored, fetched again as a fresh screen would.
    auto fresh = feedOf(true, QStringLiteral("ADMIN"));
    ASSERT_TRUE(waitUntil([&] { return fresh->shownIds().contains(id); }))
        << "the held answer first, then the portal's new one";
    // The item is pinned and newest, so it is expected in the featured card and need not be looked
    // up in the grid.
    const QVariantMap stored = fresh->featured();
    EXPECT_EQ(stored.value(QStringLiteral("publicationId")).toString(), id);
    EXPECT_EQ(stored.value(QStringLiteral("tags")).toStringList(),
              (QStringList{QStringLiteral("офис"), QStringLiteral("Казань")}));
    EXPECT_TRUE(stored.value(QStringLiteral("pinned")).toBool());
    EXPECT_FALSE(stored.value(QStringLiteral("preview")).toString().isEmpty());

    // Edit: the title and no tags; the preview stays the portal's.
    fresh->openEdit(id);
    ASSERT_EQ(fresh->view(), QStringLiteral("edit"));
    PublicationForm edit(formFrame());
    edit.setNews(true);
    edit.setInitial(fresh->selected());
    EXPECT_TRUE(edit.editing());
    edit.setTitle(QStringLiteral("Новый офис открыт"));
    // Removed from the back: taking index 0 first would move the other tag down to 0 and leave
    // index 1 pointing at nothing.
    edit.removeTag(1);
    edit.removeTag(0);
    edit.removePreview();
    const auto updated = save(edit);
    ASSERT_TRUE(updated);
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Новость успешно обновлена"));
    fresh->takeSaved(*updated);
    EXPECT_EQ(fresh->featured().value(QStringLiteral("title")).toString(),
              QStringLiteral("Новый офис открыт"));

    // Delete: the dialog goes at once, the item when the portal agrees.
    fresh->askDelete(id);
    EXPECT_TRUE(fresh->deleteAsked());
    fresh->confirmDelete();
    EXPECT_FALSE(fresh->deleteAsked());
    EXPECT_TRUE(waitUntil([&] { return !fresh->shownIds().contains(id); }));
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Новость удалена"));
}

// Unlike a news item, an article keeps its dialog open while the request is under way, so a second
// confirmation can arrive before the answer and must be ignored.
TEST_F(PublicationsEndToEnd, AnArticleDeletionKeepsTheDialogUntilTheAnswer) {
    ASSERT_TRUE(client.signIn(*portal, QStringLiteral("ADMIN")));
    auto feed = feedOf(false, QStringLiteral("ADMIN"));
    PublicationForm form(formFrame());
    form.setNews(false);
    form.setTitle(QStringLiteral("Регламент отпусков"));
    form.setContent(QStringLiteral("<p>Первый</p><p>Второй</p>"));
    form.setCategory(QStringLiteral("regulations"));
    const auto created = save(form);
    ASSERT_TRUE(created);
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Статья успешно создана"));
    feed->takeSaved(*created);
    const QString id = portalText(created->id);
    ASSERT_TRUE(feed->shownIds().contains(id));
    EXPECT_TRUE(feed->featured().isEmpty()) << "the knowledge base has no wide card";

    feed->askDelete(id);
    feed->confirmDelete();
    EXPECT_TRUE(feed->deleteAsked()) << "the dialog waits for the answer";
    feed->confirmDelete();
    EXPECT_TRUE(waitUntil([&] { return !feed->deleteAsked(); }));
    EXPECT_FALSE(feed->shownIds().contains(id));
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Статья удалена"));
    EXPECT_EQ(client.notified.count(QStringLiteral("success: Статья удалена")), 1)
        << "a second press sent nothing";

    // Deleting what is gone already: the portal refuses, the dialog closes with the error.
    feed->takeSaved(*created);
    // takeSaved put the article back into this feed only. The portal has already deleted it, so
    // this request is bound to be refused.
    feed->askDelete(id);
    feed->confirmDelete();
    EXPECT_TRUE(waitUntil([&] { return !feed->deleteAsked(); }));
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при удалении"));
    // A refused deletion leaves the list as it was; the item goes only after the portal agrees.
    EXPECT_TRUE(feed->shownIds().contains(id));
}

TEST_F(PublicationsEndToEnd, AManagerWritesOnlyTheirOwnAndAnEmployeeNothing) {
    ASSERT_TRUE(client.signIn(*portal, QStringLiteral("MANAGER")));
    auto feed = feedOf(true, QStringLiteral("MANAGER"));
    ASSERT_TRUE(feed->canCreate());
    // A copy taken before the manager adds anything, so its id still names the administrator's
    // item in the forged request further down.
    const QVariantMap others = feed->featured();
    ASSERT_FALSE(others.isEmpty());
    EXPECT_FALSE(others.value(QStringLiteral("canEdit")).toBool())
        << "the demo news were written by the administrator";

    PublicationForm form(formFrame());
    form.setNews(true);
    form.setTitle(QStringLiteral("Новость отдела"));
    form.setContent(QStringLiteral("<p>Текст</p>"));
    // No category, tag or preview is chosen, and the save still has to succeed.
    const auto own = save(form);
    ASSERT_TRUE(own);
    feed->takeSaved(*own);
    EXPECT_TRUE(cardOf(*feed, portalText(own->id)).value(QStringLiteral("canEdit")).toBool())
        << "ids are compared by their text forms";

    // A forged edit of the administrator's item.
    int status = 0;
    // Goes straight to the API, past the feed that offers no edit here, so the refusal has to come
    // from the portal itself.
    client.access.clients()
        .getApi(UnauthorizedAction::Change)
        ->patch(QStringLiteral("/news/") + others.value(QStringLiteral("publicationId")).toString(),
                ApiBody::multipart({{"title", QByteArray("Подделка"), {}, {}, {}}}), &client.owner,
                [&](const ApiResult& result) { status = result.status; });
    // Zero means that no answer has come yet; the callback replaces it with the HTTP status.
    ASSERT_TRUE(waitUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 403);

    client.access.session().logout();
    PortalClient employee;
    ASSERT_TRUE(employee.signIn(*portal, QStringLiteral("EMPLOYEE")));
    // Built by hand because feedOf is tied to the fixture's client, while this feed must use the
    // employee's own session and queries.
    PublicationFeed readOnly(PublicationFeed::Frame{
        &employee.access.queries(), &employee.access.clients(), &employee.notifications});
    readOnly.setViewerRole(QStringLiteral("EMPLOYEE"));
    readOnly.setViewerId(employee.access.session().id());
    readOnly.setNews(true);
    ASSERT_TRUE(waitUntil([&] { return readOnly.answered(); }));
    EXPECT_FALSE(readOnly.canCreate());
    // Called directly, as if a button existed: the feed itself must refuse, not just hide the
    // button.
    readOnly.openCreate();
    EXPECT_EQ(readOnly.view(), QStringLiteral("list")) << "no form for an employee";
    EXPECT_FALSE(readOnly.featured().value(QStringLiteral("canEdit")).toBool());
}

} // namespace
