// bench_publication_soak: 10,000 different publications one after another in one process, each
// parsed into the content model, laid out, shown in the publication view (its pictures fetched
// and placed, one frame drawn, the whole content selected and copied) and written back. Prints
// the resident memory every 1,000 publications; memory that keeps growing after the first
// thousand means that something is kept per publication. Exits with 1 when it grew by more than
// 20 MB after the first thousand. Run by hand, offscreen by default, without sanitizers:
//
//   bench_publication_soak [count]
#include "ApiTransport.h"
#include "ContentModel.h"
#include "FrameTiming.h"
#include "IconImageProvider.h"
#include "PortalImages.h"
#include "ProcessMemory.h"
#include "PublicationContent.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstring>

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::shell;

// Each round generates the HTML of one publication and sends it down two paths: through a
// QTextDocument that lives for that round only, and through a single view that stays open for the
// whole run and has its content replaced. Picture requests go from PortalImages through
// ApiTransport to PictureNetwork, which answers from memory, and settlePictures runs events until
// they are done. As the network, the transport, the image store and the view outlive the rounds,
// whatever they retain shows up in the resident size. The size after round 1,000 is the baseline,
// which leaves warm-up out of the verdict.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_PublicationsPlugin)

using namespace veltan::publications;

namespace {

// In KiB, the unit of residentKib, so the two can be compared directly: 20,480.
constexpr qint64 allowedGrowthKib = 20 * 1024;

// A finished answer with a picture, given after a turn of the event loop as a network does.
class PictureReply final : public QNetworkReply {
public:
    // The counter belongs to the network and is held by reference. It goes up here and down when
    // the answer is delivered, which is how settlePictures knows that answers are outstanding.
    PictureReply(const QNetworkRequest& request, QByteArray body, int& pending, QObject* parent)
        : QNetworkReply(parent), m_body(std::move(body)) {
        ++pending;
        setOperation(QNetworkAccessManager::GetOperation);
        setRequest(request);
        setUrl(request.url());
        // A QIODevice refuses reads until it is open, so the body could not be fetched without
        // this.
        open(QIODevice::ReadOnly);
        // The caller can connect its slots only after createRequest has returned, so signals
        // emitted from the constructor would reach nobody. Status, header and finished state are
        // set before the signals because slots may read them at once.
        QTimer::singleShot(0, this, [this, &pending] {
            --pending;
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
            setRawHeader("Content-Type", "image/png");
            setFinished(true);
            emit readyRead();
            emit finished();
        });
    }
    // Required by the base class. The whole body is in memory already, so there is no transfer to
    // stop.
    void abort() override {}
    // The base class counts bytes that QIODevice has already moved into its own buffer; leaving
    // them out would report too little after a partial read.
    qint64 bytesAvailable() const override {
        return m_body.size() - m_offset + QNetworkReply::bytesAvailable();
    }

protected:
    // Copies no more than what is left. With 10,000 bytes and requests of 8,192, the calls return
    // 8,192, then 1,808, then 0.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_offset);
        std::memcpy(data, m_body.constData() + m_offset, std::size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_body;
    // Stays between 0 and the size of the body, which keeps the copy in readData within bounds.
    qint64 m_offset = 0;
};

// Answers every picture in the process, keeping nothing of the requests: a handful of PNGs of
// different sizes, chosen by the address.
class PictureNetwork final : public QNetworkAccessManager {
public:
    // The pictures are encoded once. Replies take QByteArray copies, which share the same data, so
    // a request does not duplicate the PNG.
    PictureNetwork() {
        // Eight entries, matching the % 8 in createRequest; the two have to change together.
        const QSize sizes[] = {{1600, 400}, {320, 240}, {900, 1200}, {64, 64},
                               {2400, 300}, {700, 700}, {1200, 90},  {150, 900}};
        for (const QSize size : sizes) {
            QImage image(size, QImage::Format_RGB32);
            // The hue grows by 40 with each picture stored so far, from 0 to 280, and so stays
            // below the limit of 360.
            image.fill(QColor::fromHsv(int(m_pictures.size()) * 40, 160, 220));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            m_pictures.append(bytes);
        }
    }
    int asked = 0;
    int pending = 0; // answers not given yet

protected:
    // The operation and any request body are ignored. The path's hash picks the picture, so a path
    // asked for twice in a run gets the same one.
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
        ++asked;
        const QByteArray& picture = m_pictures[int(qHash(request.url().path()) % 8)];
        // The network is the parent, so it frees a reply at the latest when it is destroyed
        // itself. Replies that a client never deletes would pile up until then and count as
        // growth.
        return new PictureReply(request, picture, pending, this);
    }

private:
    QList<QByteArray> m_pictures;
};

const QStringList words = {"компания", "отдел",    "проект", "регламент", "сотрудник", "квартал",
                           "отчёт",    "встреча",  "клиент", "договор",   "задача",    "решение",
                           "команда",  "продукт",  "офис",   "план",      "report",    "release",
                           "service",  "customer", "budget", "growth",    "deploy",    "team"};
const QStringList languages = {"cpp", "python", "javascript", "sql", "bash", "", "nonexistent"};

// The text of one paragraph: words, numbers and the odd mark or link, different for every `n`.
QString sentence(QRandomGenerator& random, int n) {
    QString text;
    // The upper bound is exclusive, so a sentence has 4 to 33 words.
    const int length = 4 + int(random.bounded(30));
    for (int w = 0; w < length; ++w) {
        const QString word = words[int(random.bounded(words.size()))];
        // Each of the five special forms has a chance of 1 in 12, which leaves 7 in 12 for a plain
        // word.
        switch (random.bounded(12)) {
        case 0:
            text += "<strong>" + word + "</strong> ";
            break;
        case 1:
            text += "<em>" + word + "</em> ";
            break;
        case 2:
            text += "<code>" + word + "()</code> ";
            break;
        case 3:
            text += QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" "
                                   "href=\"https://veltan.ru/%1/%2\">%3</a> ")
                        .arg(n)
                        .arg(w)
                        .arg(word);
            break;
        case 4:
            text += QString::number(n * 31 + w) + " ";
            break;
        default:
            text += word + " ";
        }
    }
    // Each piece ends with a space, so the last one is cut off here.
    return text.trimmed();
}

// Publication number `n`: a mix of every kind of block, its own texts and its own images.
QString publication(int n) {
    // The seed depends on n alone, so the same build produces the same publication for a number on
    // each run. The product wraps at 32 bits, and as the factor is odd, different numbers keep
    // different seeds.
    QRandomGenerator random(quint32(n) * 2654435761u + 1);
    QString html;
    // Between 5 and 29 blocks. Of the ten draws below, seven have a case of their own and the
    // other three give an aligned paragraph.
    const int blocks = 5 + int(random.bounded(25));
    int images = 0;
    for (int b = 0; b < blocks; ++b) {
        switch (random.bounded(10)) {
        case 0:
            // One argument replaces both places marked %1, so the opening and closing tags have
            // the same level.
            html += QStringLiteral("<h%1>%2</h%1>")
                        .arg(1 + random.bounded(6))
                        .arg(sentence(random, n).left(60));
            break;
        case 1: {
            const bool ordered = random.bounded(2) == 0;
            html += ordered ? QStringLiteral("<ol class=\"list-decimal ml-7.5\" start=\"%1\">")
                                  .arg(1 + random.bounded(5))
                            : QStringLiteral("<ul class=\"list-disc ml-7.5\">");
            // The number of items is drawn once, in the initialiser. Drawn in the condition, the
            // limit would change on every pass.
            for (int i = 0, items = 1 + int(random.bounded(5)); i < items; ++i) {
                html += "<li><p>" + sentence(random, n) + "</p>";
                if (random.bounded(4) == 0) {
                    html += "<ul class=\"list-disc ml-7.5\"><li><p>" + sentence(random, n) +
                            "</p></li></ul>";
                }
                html += "</li>";
            }
            html += ordered ? "</ol>" : "</ul>";
            break;
        }
        case 2:
            html += "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\"><p>" +
                    sentence(random, n) + "</p><p>" + sentence(random, n) + "</p></blockquote>";
            break;
        case 3: {
            const QString language = languages[int(random.bounded(languages.size()))];
            // With an empty language the class attribute is left out altogether, so code blocks
            // without a language are covered too.
            html += "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code" +
                    (language.isEmpty() ? QString() : " class=\"language-" + language + "\"") + ">";
            for (int line = 0, lines = 1 + int(random.bounded(12)); line < lines; ++line) {
                html += QStringLiteral("value_%1 = call(%2, &quot;%3&quot;);\n")
                            .arg(n)
                            .arg(line)
                            .arg(words[int(random.bounded(words.size()))]);
            }
            html += "</code></pre>";
            break;
        }
        case 4:
            // At most three pictures each; a further draw of this case adds nothing. The name
            // joins n and the picture's index, as in 12-0, 12-1 and 12-2, so publications do not
            // share addresses and anything stored per address would keep growing.
            if (images < 3) {
                html +=
                    QStringLiteral("<img src=\"/api/images/%1-%2.png\" alt=\"Рисунок %1\"%3>")
                        .arg(n)
                        .arg(images)
                        .arg(random.bounded(3) == 0 ? QStringLiteral(" width=\"300\"") : QString());
                ++images;
            }
            break;
        case 5:
            html += "<hr>";
            break;
        case 6:
            // Leftovers the parser drops: they must leave nothing behind either.
            html += "<p onclick=\"alert(1)\">" + sentence(random, n) +
                    "</p><script>alert(1)</script><span style=\"color:red\">x</span>";
            break;
        default:
            html +=
                QStringLiteral("<p style=\"text-align: %1\">%2<br>%3</p>")
                    .arg(QStringList{"left", "center", "right", "justify"}[int(random.bounded(4))])
                    .arg(sentence(random, n), sentence(random, n));
        }
    }
    return html;
}

// Runs the event loop until every picture asked for has been answered, decoded and placed.
void settlePictures(const PictureNetwork& network) {
    QElapsedTimer limit;
    limit.start();
    // Events run at least once before the condition is checked, because a request that is still to
    // be started has not raised the counter yet. The ten-second limit keeps one stuck picture from
    // halting the run.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while ((network.pending > 0 || QThreadPool::globalInstance()->activeThreadCount() > 0) &&
             limit.elapsed() < 10000);
    // A pool thread may post its result just before it goes idle; this last pass delivers such
    // events.
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // At least 1,000 rounds, since the baseline is taken there. An argument of 200, or one that is
    // not a number and converts to 0, also gives 1,000.
    const int count = argc > 1 ? std::max(1000, QByteArray(argv[1]).toInt()) : 10'000;
    for (const char* weight : {"400", "500", "600", "700"}) {
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(weight)));
    }

    PictureNetwork network;
    ApiTransport transport(&network);
    PortalImages images(
        &transport, [] { return QStringLiteral("token"); },
        [] { return QUrl(QStringLiteral("http://portal.test")); });
    // Set before the view loads, so the store is in place when the first content asks for
    // pictures.
    PortalImages::setShared(&images);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the provider, so it is not deleted here.
    view.engine()->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Publications/PublicationView.qml")));
    QQuickItem* root = view.rootObject();
    // The root is null when the QML fails to load. That case and a missing content item both end
    // with exit code 2, apart from the 1 that reports growth.
    auto* shown = root ? root->findChild<PublicationContent*>() : nullptr;
    if (!shown) {
        std::fprintf(stderr, "the publication view did not load\n");
        return 2;
    }
    view.show();

    std::printf("%10s %12s %12s %10s\n", "published", "resident MB", "growth MB", "seconds");
    QElapsedTimer clock;
    clock.start();
    // Negative means that the baseline has not been taken yet; a resident size cannot be negative.
    qint64 afterFirstThousand = -1;
    qint64 written = 0;
    for (int n = 0; n < count; ++n) {
        const QString html = publication(n);
        // Parsed, laid out and written back as the editor's form would.
        {
            QTextDocument document;
            parseContent(html, document);
            applyContentLook(document);
            document.setTextWidth(700);
            // The layout is computed lazily. Asking for the size forces it to finish, and the
            // result itself is not needed.
            document.documentLayout()->documentSize();
            written += serialiseContent(document).size();
        }
        // Shown in the view, with its pictures, copied, and written back from there.
        root->setProperty("title", QStringLiteral("Публикация %1").arg(n));
        root->setProperty("date", QStringLiteral("2025-03-05T06:05:00Z"));
        root->setProperty("content", html);
        // Has to come before showFrame, so that the drawn frame contains the pictures.
        settlePictures(network);
        showFrame(view);
        shown->selectAll();
        shown->copy();
        written += serialiseContent(shown->document()).size();

        // First true at n = 999. That round sets the baseline, so the first line of the table
        // shows a growth of 0.0.
        if ((n + 1) % 1000 == 0) {
            const qint64 resident = residentKib();
            if (afterFirstThousand < 0) {
                afterFirstThousand = resident;
            }
            std::printf("%10d %12.1f %12.1f %10.1f\n", n + 1, resident / 1024.0,
                        (resident - afterFirstThousand) / 1024.0, clock.elapsed() / 1000.0);
            // Output to a pipe or a file is buffered in blocks; flushing makes each line visible
            // while the run goes on.
            std::fflush(stdout);
        }
    }
    // Measured afresh, because the count need not be a multiple of 1,000: with 2,500 the last
    // table line is from 2,000.
    const qint64 growth = residentKib() - afterFirstThousand;
    std::printf("growth after the first thousand: %.1f MB (allowed %.0f MB); %lld characters "
                "written; %d pictures fetched\n",
                growth / 1024.0, allowedGrowthKib / 1024.0, static_cast<long long>(written),
                network.asked);
    // The store is a local of main, so the shared pointer to it is cleared before it goes out of
    // scope.
    PortalImages::setShared(nullptr);
    return growth > allowedGrowthKib ? 1 : 0;
}
