// A download's name from outside: any content-disposition value (first piece; an empty piece is
// an answer without the header) and any name offered by a screen (second piece). The file must
// land in the chosen Downloads folder, under a bare regular file name, never replacing another.
#include "FuzzInput.h"

#include "ContentDisposition.h"
#include "DownloadNaming.h"
#include "DownloadTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace veltan::files;

using namespace veltan::fuzz;
using namespace veltan::shell;

namespace {

QTemporaryDir* downloads = nullptr;

// What every name a download may take must be, whatever it came from.
void checkBareName(const QString& name, const QString& from) {
    const QString detail = QStringLiteral("from: %1\nname: %2").arg(from, name);
    if (name.isEmpty() || name == u"." || name == u"..") {
        fail("a download name is a real name", detail);
    }
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0))) {
        fail("a download name has no directory part", detail);
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            fail("a download name has no control characters", detail);
        }
    }
    if (name.toUtf8().size() > 255) {
        fail("a download name fits in 255 bytes", detail);
    }
    if (name.endsWith(u'.') || name.endsWith(u' ')) {
        fail("a download name does not end in a dot or space", detail);
    }
}

// The finished download: directly inside the folder, a regular file with the written bytes.
void checkLanding(const QString& path, const QString& from, qint64 size) {
    const QString detail = QStringLiteral("from: %1\npath: %2").arg(from, path);
    const QFileInfo file(path);
    if (QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(downloads->path())) {
        fail("a download lands directly inside the Downloads folder", detail);
    }
    if (!file.isFile() || file.isSymLink() || file.size() != size) {
        fail("a download is a regular file with its bytes", detail);
    }
    checkBareName(file.fileName(), from);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    downloads = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/fuzz-downloads-XXXXXX"));
    return downloads->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view header = input.piece();
    const QString offered = input.textPiece();

    const std::optional<QByteArray> value =
        header.empty() ? std::nullopt
                       : std::optional<QByteArray>(QByteArray(header.data(), header.size()));
    const std::optional<QString> named = dispositionFileName(value);
    const QString safeOffered = safeDownloadName(offered);
    checkBareName(safeOffered, offered);
    for (int number : {1, 2, 10, 999}) {
        checkBareName(numberedName(safeOffered, number), offered);
    }
    if (!named) {
        return 0;
    }
    checkBareName(safeDownloadName(*named), *named);

    // Twice the same name: the second never replaces the first.
    QStringList landed;
    for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second!")}) {
        DownloadTarget target(downloads->path());
        if (!target.open() || !target.write(bytes)) {
            fail("the Downloads folder takes a download", target.error());
        }
        const QString path = target.finish(*named);
        if (path.isEmpty()) {
            fail("a download with any name is saved", *named + u'\n' + target.error());
        }
        checkLanding(path, *named, bytes.size());
        landed << path;
    }
    if (landed[0] == landed[1]) {
        fail("a second download of one name gets a name of its own", landed[0]);
    }
    const QStringList left =
        QDir(downloads->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (left.size() != 2) {
        fail("a finished download leaves nothing else behind", left.join(u'\n'));
    }
    for (const QString& path : landed) {
        QFile::remove(path);
    }
    return 0;
}
