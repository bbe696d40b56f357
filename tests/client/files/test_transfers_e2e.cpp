// Long transfers of the files screen against a real veltan-portal, over a slow line so that a
// transfer is still running when it is stopped: an upload shows its progress and a cancelled one
// leaves nothing on the portal; a download shows its progress and a cancelled one leaves nothing
// in the Downloads folder; the portal's upload limit is learnt and
// bigger files are refused before anything is sent, and the portal's own 413 text is shown.
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "FileLibrary.h"
#include "PortalClient.h"
#include "PortalSuite.h"
#include "ThrottlingProxy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::files;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QUrl writeFile(const QTemporaryDir& folder, const QString& name, qint64 bytes) {
    QFile file(QDir(folder.path()).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray chunk(MiB, 'v');
    for (qint64 left = bytes; left > 0; left -= chunk.size()) {
        file.write(chunk.left(int(std::min<qint64>(left, chunk.size()))));
    }
    return QUrl::fromLocalFile(file.fileName());
}

FileLibrary::Frame frameOf(PortalClient& client) {
    return {&client.access.queries(),
            &client.access.session(),
            {&client.access.clients(), &client.notifications, &client.shell}};
}

// The portal's list as it is now, asked directly.
qsizetype portalFileCount(PortalClient& client) {
    QObject owner;
    const ApiResult result = awaitResult([&](ApiCallback done) {
        client.access.clients()
            .getApi(UnauthorizedAction::None)
            ->get(QStringLiteral("/files"), &owner, done);
    });
    EXPECT_TRUE(result.ok());
    return result.json.toArray().size();
}

class Transfers : public PortalSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.signIn(line.address(), QStringLiteral("EMPLOYEE")));
        ASSERT_TRUE(direct.signIn(*portal, QStringLiteral("EMPLOYEE")));
    }

    // Six seconds for 24 MiB: a stop a moment after the start always comes midway.
    ThrottlingProxy line{quint16(portal->port()), 4 * MiB};
    PortalClient client;
    // Asks the portal what it holds, past the slow line.
    PortalClient direct;
    QTemporaryDir chosen;
};

TEST_F(Transfers, AnUploadTellsItsProgressAndACancelledOneLeavesNothingOnThePortal) {
    FileLibrary library(frameOf(client));
    ASSERT_TRUE(waitUntil([&] { return library.hasList(); }));
    const qsizetype before = portalFileCount(direct);
    const QUrl big = writeFile(chosen, QStringLiteral("большой.txt"), 24 * MiB);

    QList<double> seen;
    QObject::connect(&library, &FileLibrary::uploadChanged, &library, [&] {
        if (!library.uploading()) {
            return;
        }
        seen.append(library.uploadFraction());
        // As a click would: once some of it has gone, later in the event loop.
        if (library.uploadFraction() > 0 && seen.size() == 2) {
            QMetaObject::invokeMethod(
                &library, [&] { library.cancelUpload(); }, Qt::QueuedConnection);
        }
    });
    library.upload({big});
    EXPECT_TRUE(library.uploading());
    EXPECT_TRUE(library.uploadText().startsWith(QStringLiteral("Загрузка файлов: ")));
    EXPECT_TRUE(library.uploadText().endsWith(QStringLiteral(" из 24.0 MB")));
    library.upload({big});
    EXPECT_EQ(client.network.sentTo(QStringLiteral("/api/files/upload")).size(), 1)
        << "no second upload while one runs";

    ASSERT_TRUE(waitUntil([&] { return !library.uploading(); }));
    ASSERT_GE(seen.size(), 2);
    EXPECT_LT(seen.last(), 1.0) << "cancelled before the end";
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Загрузка файлов отменена"));
    EXPECT_EQ(portalFileCount(direct), before);

    // A finished one goes on to the list as before.
    library.upload({writeFile(chosen, QStringLiteral("малый.txt"), MiB / 2)});
    ASSERT_TRUE(waitUntil([&] { return !library.uploading(); }));
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: Файлы успешно загружены"));
    EXPECT_EQ(portalFileCount(direct), before + 1);
}

TEST_F(Transfers, ADownloadTellsItsProgressAndACancelledOneLeavesNothing) {
    FileLibrary library(frameOf(client));
    ASSERT_TRUE(waitUntil([&] { return library.hasList(); }));
    library.upload({writeFile(chosen, QStringLiteral("выгрузка.bin"), 8 * MiB)});
    QString id;
    // The upload may take a while on a busy machine; it is not what is tested here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const FileRecord& file : library.files()) {
                if (file.title == u"выгрузка.bin") {
                    id = file.id;
                }
            }
            return !id.isEmpty();
        },
        60'000))
        << client.notified.join(QStringLiteral("; ")).toStdString();
    const qsizetype notifiedBefore = client.notified.size();

    DownloadsModel* downloads = library.downloads();
    QSignalSpy ended(&library, &FileLibrary::downloadFinished);
    bool cancelAsked = false;
    QObject::connect(downloads, &QAbstractItemModel::dataChanged, downloads, [&] {
        // Once the size is known (the first word may come before it).
        if (!cancelAsked &&
            downloads->index(0).data(DownloadsModel::FractionRole).toDouble() >= 0) {
            cancelAsked = true;
            EXPECT_EQ(downloads->index(0).data(DownloadsModel::TitleRole).toString(),
                      QStringLiteral("выгрузка.bin"));
            EXPECT_TRUE(downloads->index(0)
                            .data(DownloadsModel::BytesTextRole)
                            .toString()
                            .endsWith(QStringLiteral(" из 8.0 MB")));
            QMetaObject::invokeMethod(
                downloads, [downloads] { downloads->cancel(0); }, Qt::QueuedConnection);
        }
    });
    library.download(id);
    library.download(id);
    EXPECT_EQ(downloads->rowCount(), 2) << "several downloads run side by side";
    ASSERT_TRUE(waitUntil([&] { return ended.size() == 2; }));
    EXPECT_TRUE(cancelAsked);
    EXPECT_EQ(downloads->rowCount(), 0);
    const QStringList paths{ended.at(0).first().toString(), ended.at(1).first().toString()};
    EXPECT_EQ(paths.count(QString()), 1) << "the cancelled one saved nothing";
    const QStringList left =
        QDir(client.shell.downloadsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(left, QStringList{QStringLiteral("выгрузка.bin")}) << "no part file is left";
    // The cancelled one says nothing; the other one its success.
    ASSERT_EQ(client.notified.size(), notifiedBefore + 1);
    EXPECT_EQ(client.notified.last(), QStringLiteral("success: ") + FileDownload::savedText);
}

// A portal with a 1 MiB limit of its own.
class UploadLimit : public testing::Test {
protected:
    void SetUp() override {
        TestPortal::Options options;
        options.extraArguments = {QStringLiteral("--max-body-bytes"), QString::number(MiB)};
        portal = std::make_unique<TestPortal>(options);
        ASSERT_TRUE(portal->start()) << portal->errorString().toStdString();
        ASSERT_TRUE(client.signIn(*portal, QStringLiteral("EMPLOYEE")));
    }

    std::unique_ptr<TestPortal> portal;
    PortalClient client;
    QTemporaryDir chosen;
};

TEST_F(UploadLimit, IsLearntAndABiggerFileIsRefusedBeforeSending) {
    FileLibrary library(frameOf(client));
    ASSERT_TRUE(waitUntil([&] { return library.uploadLimit() == MiB; }));

    library.upload({writeFile(chosen, QStringLiteral("big.txt"), 2 * MiB)});
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Файл больше допустимых 1 МБ"));
    library.upload({writeFile(chosen, QStringLiteral("a.txt"), 600 * 1024),
                    writeFile(chosen, QStringLiteral("b.txt"), 600 * 1024)});
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Файлы вместе больше допустимых 1 МБ"));
    EXPECT_FALSE(library.uploading());
    EXPECT_TRUE(client.network.sentTo(QStringLiteral("/api/files/upload")).isEmpty());
}

TEST_F(UploadLimit, ThePortalsOwnTextIsShownFor413) {
    // Sent before the limit is known (its answer cannot come before the event loop runs).
    FileLibrary library(frameOf(client));
    library.upload({writeFile(chosen, QStringLiteral("big.txt"), 2 * MiB)});
    ASSERT_TRUE(waitUntil([&] { return !library.uploading(); }));
    EXPECT_EQ(client.notified.last(), QStringLiteral("error: Слишком большой запрос"));
}

} // namespace
