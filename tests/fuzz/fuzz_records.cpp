// Any bytes as a portal answer: every record the client maps (session, home totals and feed,
// employees, departments, publications, files, search results) is read from the answer and from
// each value one level inside it. Nothing may crash, and what the screens rely on must hold; the
// employee and department lists read straight from the bytes are the lists read from their tree.
#include "FuzzInput.h"

#include "ActivityFeed.h"
#include "DateFormats.h"
#include "Department.h"
#include "Employee.h"
#include "EmployeeListReader.h"
#include "FileRecord.h"
#include "FileSizeText.h"
#include "PortalJson.h"
#include "PublicationRecord.h"
#include "SearchResult.h"
#include "SignInAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::workspace;
using namespace veltan::org;
using namespace veltan::files;
using namespace veltan::search;

using namespace veltan::fuzz;

namespace {

// One fixed zone serves both the feed and the date texts, so an input gives the same result
// whatever the machine's local zone is.
const QTimeZone zone("Europe/Moscow");
// Null until LLVMFuzzerInitialize sets it; mapAll uses it unchecked. It then stays for the life of
// the process.
DateFormats* dates = nullptr;

// A value that is not an array counts as zero entries, so a list reader given an object, a number
// or null must return an empty list.
qsizetype entriesOf(const QJsonValue& value) {
    return value.isArray() ? value.toArray().size() : 0;
}

// Only an upper bound: a reader may skip entries it cannot use but not invent any. From [1, {},
// null] it may return zero to three records, and a fourth fails.
void checkLength(qsizetype mapped, const QJsonValue& value, const char* what) {
    if (mapped > entriesOf(value)) {
        fail(what, QString::fromUtf8(QJsonDocument(value.toArray()).toJson()));
    }
}

// The same value goes to every reader, whatever shape it has, so each reader also meets the
// records of the others. Calls whose result is dropped are made only to see that they return.
void mapAll(const QJsonValue& value) {
    if (const auto session = sessionValuesFromAnswer(value)) {
        // One token is enough to pass; only a session with both empty fails.
        if (session->accessToken.isEmpty() && session->refreshToken.isEmpty()) {
            fail("a session answer without tokens gives no session");
        }
    }
    // For a value that is not an object, toObject() is empty and each lookup gives an undefined
    // value, which must still yield a text.
    for (const char* total : {"employees", "departments", "news"}) {
        const QString count = portalCountText(value.toObject().value(QLatin1StringView(total)));
        if (count.isEmpty()) {
            fail("a total always has a text");
        }
    }
    const QList<ActivityItem> feed = buildActivityFeed(value, zone);
    for (const ActivityItem& item : feed) {
        activityKey(item);
        dates->numericDate(item.createdAt);
    }
    activityHeading(feed.size());

    const QList<Employee> employees = employeesFromJson(value);
    checkLength(employees.size(), value, "employees come only from entries");
    employeeFromJson(value);
    employeeFromCreatedAccount(value);

    const QList<Department> departments = departmentsFromJson(value);
    checkLength(departments.size(), value, "departments come only from entries");
    departmentFromJson(value);

    using namespace veltan::publications;
    for (const PublicationKind kind : {PublicationKind::News, PublicationKind::Article}) {
        if (const auto entry = publicationEntry(value, kind)) {
            if (entry->authorName.isEmpty()) {
                fail("a publication always names its author");
            }
            if (kind == PublicationKind::Article && !entry->preview.isEmpty()) {
                fail("an article never has a preview");
            }
        }
    }

    const QList<FileRecord> files = parseFileRecords(value);
    checkLength(files.size(), value, "files come only from entries");
    for (const FileRecord& file : files) {
        // Both ends are allowed. At the upper limit of 2^50 bytes, 8191 files still add up to less
        // than 2^63, so a signed 64-bit total holds them.
        if (file.size < 0 || file.size > (1LL << 50)) {
            fail("a file size is held where sums cannot overflow", QString::number(file.size));
        }
        if (fileSizeText(file.size).isEmpty()) {
            fail("a file size always has a text");
        }
        uploaderText(file, QStringLiteral("1"));
    }

    const QList<SearchResult> results = parseSearchResults(value);
    checkLength(results.size(), value, "results come only from entries");
    for (const SearchResult& result : results) {
        // An empty path is accepted. Otherwise "/x/7" passes, while "/x/7/8" has a third slash and
        // "/x/" ends in one, as an id with a slash or an empty id would cause.
        const QString path = searchOpeningPath(result.kind, result.id);
        if (!path.isEmpty() && (path.count(u'/') != 2 || path.endsWith(u'/'))) {
            fail("a result opens one record, its id one path segment", path);
        }
        searchKindTitle(result.kind);
        searchKindIcon(result.kind);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(*argc, *argv);
    // Must be set before the first input; libFuzzer calls this function once, ahead of them all.
    dates = new DateFormats(zone);
    return 0;
}

// The two parsers may disagree on what is JSON at all (nesting depth, numbers out of range), not
// on what a list that both accept holds.
void compareListReading(const QByteArray& body, const QJsonDocument& document) {
    const std::optional<QList<Employee>> employees = readEmployeeList(body);
    // An unparsed body leaves a null document, for which isArray() is false, so nothing is
    // compared.
    if (employees && document.isArray() && *employees != employeesFromJson(document.array())) {
        fail("the employees read from bytes are those read from the tree", QString::fromUtf8(body));
    }
    const std::optional<QList<Department>> departments = readDepartmentList(body);
    if (departments && document.isArray() &&
        *departments != departmentsFromJson(document.array())) {
        fail("the departments read from bytes are those read from the tree",
             QString::fromUtf8(body));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are wrapped, not copied, so body is valid only during this call.
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(body);
    compareListReading(body, document);
    // Anything but an array, including a body that failed to parse, becomes an object, possibly
    // empty, so mapAll runs for every input.
    const QJsonValue root =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    mapAll(root);
    if (root.isArray()) {
        // One level only: for [{"a": [1]}] the root and {"a": [1]} are mapped, but not [1].
        for (const QJsonValue& element : root.toArray()) {
            mapAll(element);
        }
    } else {
        for (const QJsonValue& member : root.toObject()) {
            mapAll(member);
        }
    }
    return 0;
}
