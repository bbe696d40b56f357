// Any bytes as stored publication content: importing and writing back must give content that
// keeps to the stored vocabulary, that comes back unchanged when imported again, whose image
// addresses survive the display token going on and off, and that the counter can count.
#include "FuzzInput.h"
#include "StoredVocabulary.h"

#include "ContentCount.h"
#include "ContentModel.h"
#include "ImageAddress.h"

#include <QTextDocument>
#include <QUrl>

using namespace veltan::fuzz;
using namespace veltan::publications;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString html = utf8({reinterpret_cast<const char*>(data), size});
    QTextDocument document;
    parseContent(html, document);
    const QString stored = serialiseContent(document);
    if (stored.isEmpty()) {
        fail("content is never empty", html);
    }
    if (const QStringList breaches = vocabularyBreaches(stored); !breaches.isEmpty()) {
        fail("stored content keeps to the vocabulary",
             breaches.join(u'\n') + QStringLiteral("\nstored: ") + stored);
    }

    QTextDocument again;
    parseContent(stored, again);
    const QString storedAgain = serialiseContent(again);
    if (storedAgain != stored) {
        fail("importing stored content again changes nothing",
             QStringLiteral("first:  %1\nsecond: %2").arg(stored, storedAgain));
    }
    if (countContent(again) != countContent(document)) {
        fail("the counter reads the same for the content imported again", stored);
    }

    const QUrl portal(QStringLiteral("https://portal.example:8443"));
    for (const QString& src : imageSources(stored)) {
        if (hasImageToken(src)) {
            fail("stored image addresses carry no token", src);
        }
        const QString shown = addImageToken(src, QStringLiteral("T0KEN"), portal);
        if (stripImageToken(shown) != src) {
            fail("an image address comes back exactly as loaded", src + u'\n' + shown);
        }
        imageFetchUrl(src, QStringLiteral("T0KEN"), portal);
    }
    return 0;
}
