/*
 * Stores news and articles in one publications table, told apart by the kind column. Lookups by id
 * also compare the kind, so the id of an article asked for as news counts as not found. Writes are
 * marked with the area of their kind, News or Knowledge. Tags are kept as JSON text, and a
 * case-folded search text is saved beside the content whenever the fields are written.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

#include "text/html_text.h"
#include "text/text_fold.h"

#include <nlohmann/json.hpp>

namespace veltan::portal::sql {

namespace {

DataAreas publicationArea(PublicationKind kind) {
    return areaBit(kind == PublicationKind::News ? DataArea::News : DataArea::Knowledge);
}

// These strings are the stored values of the kind column. readPublication compares against "news",
// and the search entry reader spells both out again, so they have to change together.
const char* kindName(PublicationKind kind) {
    return kind == PublicationKind::News ? "news" : "article";
}

// The tags "hr" and "it" are stored as ["hr","it"], and an empty list as []. dump() throws on text
// that is not valid UTF-8, which ends the write.
std::string tagsJson(const std::vector<std::string>& tags) {
    return nlohmann::json(tags).dump();
}

// With exceptions turned off, malformed JSON gives a discarded value, which is not an array and so
// reads as no tags. Elements that are not strings are skipped: ["a",1,"b"] gives a and b. One bad
// row therefore does not make a whole listing fail.
std::vector<std::string> tagsFrom(const std::string& json) {
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_array()) {
        return {};
    }
    std::vector<std::string> tags;
    for (const auto& tag : parsed) {
        if (tag.is_string()) {
            tags.push_back(tag.get<std::string>());
        }
    }
    return tags;
}

// The content goes in as plain text, so that a search does not match HTML markup. Title, content
// and tags stand on separate lines, and folding comes last so that it covers all of them.
std::string searchText(const PublicationFields& fields) {
    std::string text = fields.title + "\n" + htmlToPlainText(fields.content);
    for (const std::string& tag : fields.tags) {
        text += "\n" + tag;
    }
    return foldCase(text);
}

// readPublication reads these by position, 0 to 10; inserting a column in the middle shifts the
// ones after it.
#define VELTAN_PUBLICATION_COLUMNS                                                                 \
    "id, kind, title, content, category, tags, pinned, preview_image, author_id, created_at, "     \
    "updated_at"

PublicationRecord readPublication(Connection& c, const Statement& row) {
    PublicationRecord publication;
    publication.id = idText(row.integer(0));
    // Any stored value other than "news" is read as an article.
    publication.kind = row.text(1) == "news" ? PublicationKind::News : PublicationKind::Article;
    publication.title = row.text(2);
    publication.content = row.text(3);
    publication.category = row.optionalText(4);
    publication.tags = tagsFrom(row.text(5));
    publication.pinned = row.integer(6) != 0;
    publication.previewImage = row.optionalText(7);
    publication.authorId = optionalIdText(row, 8);
    publication.createdAt = row.integer(9);
    publication.updatedAt = row.integer(10);
    // A separate lookup for each row that has an author; author stays empty when the account is
    // not found.
    publication.author = loadPerson(c, publication.authorId);
    return publication;
}

std::optional<PublicationRecord> loadPublication(Connection& c, PublicationKind kind,
                                                 std::int64_t id) {
    Statement row = c.prepare("SELECT " VELTAN_PUBLICATION_COLUMNS
                              " FROM publications WHERE id = ? AND kind = ?");
    row.bind(1, id).bind(2, kindName(kind));
    if (!row.step()) {
        return std::nullopt;
    }
    return readPublication(c, row);
}

// The search text is made before the write transaction begins (`searchText`), so that a long
// publication never holds the database's write lock while its text is worked out.
void bindFields(Statement& statement, const PublicationFields& fields,
                const std::string& foldedText) {
    // Placeholders 1 to 7 have the same meaning in the INSERT and the UPDATE, and the callers
    // continue from 8. An absent category or preview image is bound through bindOptional, and
    // pinned is stored as 1 or 0.
    statement.bind(1, fields.title)
        .bind(2, fields.content)
        .bindOptional(3, fields.category)
        .bind(4, tagsJson(fields.tags))
        .bind(5, std::int64_t{fields.pinned ? 1 : 0})
        .bindOptional(6, fields.previewImage)
        .bind(7, foldedText);
}

} // namespace

std::vector<PublicationRecord> SqlPublicationStore::listPublications(PublicationKind kind) {
    return db_.read([&](Connection& c) {
        // Pinned publications come first, then the newest; the id settles equal creation times so
        // that the order stays the same between calls.
        Statement row = c.prepare("SELECT " VELTAN_PUBLICATION_COLUMNS " FROM publications"
                                  " WHERE kind = ? ORDER BY pinned DESC, created_at DESC, id DESC");
        row.bind(1, kindName(kind));
        std::vector<PublicationRecord> publications;
        while (row.step()) {
            publications.push_back(readPublication(c, row));
        }
        return publications;
    });
}

std::optional<PublicationRecord> SqlPublicationStore::findPublication(PublicationKind kind,
                                                                      const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.read([&](Connection& c) { return loadPublication(c, kind, *number); });
}

PublicationRecord SqlPublicationStore::createPublication(PublicationKind kind,
                                                         const PublicationFields& fields,
                                                         const std::optional<Id>& authorId,
                                                         Millis now) {
    const std::string text = searchText(fields);
    return db_.write(publicationArea(kind), [&](Connection& c) {
        Statement insert = c.prepare(
            "INSERT INTO publications (title, content, category, tags, pinned, preview_image,"
            " search_text, kind, author_id, created_at, updated_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
        bindFields(insert, fields, text);
        insert.bind(8, kindName(kind));
        // An author id that does not parse is stored as no author, the same as an absent one.
        const auto author = authorId ? parseId(*authorId) : std::nullopt;
        insert.bindOptional(9, author);
        // Both times start out equal; later updates move only updated_at.
        const std::int64_t id = insert.bind(10, now).bind(11, now).insertedId();
        return *loadPublication(c, kind, id);
    });
}

std::optional<PublicationRecord>
SqlPublicationStore::updatePublication(PublicationKind kind, const Id& id,
                                       const PublicationFields& fields, Millis now) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    // Worked out before it is known whether the publication exists, since that is checked only
    // inside the write.
    const std::string text = searchText(fields);
    return db_.write(publicationArea(kind), [&](Connection& c) -> std::optional<PublicationRecord> {
        Statement update = c.prepare(
            "UPDATE publications SET title = ?, content = ?, category = ?, tags = ?, pinned = ?,"
            " preview_image = ?, search_text = ?, updated_at = ? WHERE id = ? AND kind = ?");
        bindFields(update, fields, text);
        // The creation time and the author are not in the UPDATE, so an edit by someone else
        // leaves the original author in place.
        update.bind(8, now).bind(9, *number).bind(10, kindName(kind)).run();
        // No row had both this id and this kind, so a publication of the other kind is left
        // untouched and reported as not found.
        if (c.changes() == 0) {
            return std::nullopt;
        }
        return loadPublication(c, kind, *number);
    });
}

std::optional<PublicationRecord> SqlPublicationStore::deletePublication(PublicationKind kind,
                                                                        const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.write(publicationArea(kind), [&](Connection& c) -> std::optional<PublicationRecord> {
        // Loading first checks the kind, which is why the DELETE below can go by id alone, and
        // keeps the record to return after its row is gone.
        auto publication = loadPublication(c, kind, *number);
        if (publication) {
            c.prepare("DELETE FROM publications WHERE id = ?").bind(1, *number).run();
        }
        return publication;
    });
}

} // namespace veltan::portal::sql
