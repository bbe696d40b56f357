#include "PortalImages.h"

#include "ApiClientCache.h"
#include "ApiTransport.h"
#include "ImageAddress.h"
#include "Session.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>

namespace veltan::publications {

using namespace veltan::session;

using namespace veltan::shell;

Q_LOGGING_CATEGORY(lcPublicationImages, "veltan.publications.images")

namespace {

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.width() > PortalImages::maxDecodedWidth) {
        // The height bound is so large that the width alone decides: 4096x1000 becomes 2048x500.
        reader.setScaledSize(
            size.scaled(PortalImages::maxDecodedWidth, size.height() * 4096, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    // A format that cannot tell its size before decoding reports an invalid one, which passes the
    // first check, so its picture is narrowed here.
    if (image.width() > PortalImages::maxDecodedWidth) {
        image = image.scaledToWidth(PortalImages::maxDecodedWidth, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace

PortalImages::PortalImages(ApiTransport* transport, Token token, Portal portal, QObject* parent)
    : QObject(parent), m_transport(transport), m_token(std::move(token)),
      m_portal(std::move(portal)) {}

PortalImages* PortalImages::shared() {
    if (s_shared) {
        return s_shared;
    }
    ApiClientCache* clients = QmlInstance<ApiClientCache>::get();
    Session* session = QmlInstance<Session>::get();
    if (!clients || !session) {
        return nullptr;
    }
    // The instance is found again as a direct child of the cache, so it must keep that parent.
    // Without this lookup each call would create another one.
    if (auto* existing = clients->findChild<PortalImages*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    // The session may go before this object does, and the token is then empty. The cache needs no
    // guard, since it is the parent.
    const QPointer<Session> guard(session);
    return new PortalImages(
        clients->transport(), [guard] { return guard ? guard->accessToken() : QString(); },
        [clients] { return QUrl(clients->portalAddress()); }, clients);
}

// Only the pointer is stored, so the caller keeps ownership. Passing null brings back the instance
// of the client cache.
void PortalImages::setShared(PortalImages* images) {
    s_shared = images;
}

void PortalImages::fetch(const QString& src, QObject* context, Done done) {
    const QPointer<QObject> receiver(context);
    auto fail = [receiver, done] {
        QMetaObject::invokeMethod(
            qApp,
            [receiver, done] {
                // Checked when the queued call runs, because the receiver may be destroyed while
                // the call waits.
                if (receiver)
                    done({});
            },
            Qt::QueuedConnection);
    };
    // The token is read now, so a picture drawn after a silent refresh uses the new one.
    const QUrl url = veltan::publications::imageFetchUrl(src, m_token(), m_portal());
    if (!url.isValid() || !m_transport) {
        fail();
        return;
    }
    ApiRequest request(QByteArrayLiteral("GET"), QString());
    request.answer = AnswerType::Bytes;
    m_transport->send(url, request, context, [receiver, done, fail](const ApiResult& result) {
        if (!result.ok()) {
            // The address may carry the token: only the status goes to the log.
            qCInfo(lcPublicationImages) << "Изображение не загружено, статус" << result.status;
            fail();
            return;
        }
        // The worker only carries the receiver along. It is tested and used back on the
        // application's thread, where it cannot vanish between the two steps.
        QThreadPool::globalInstance()->start([bytes = result.body, receiver, done] {
            QImage image = decode(bytes);
            QMetaObject::invokeMethod(
                qApp,
                [receiver, done, image = std::move(image)] {
                    if (receiver) {
                        done(image);
                    }
                },
                Qt::QueuedConnection);
        });
    });
}

} // namespace veltan::publications
