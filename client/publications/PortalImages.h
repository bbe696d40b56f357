#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

namespace veltan::session {
class ApiTransport;
}

namespace veltan::publications {

// Fetches the pictures of publications (content images and previews) through the API client's
// network access, never through a text or image engine of its own: the token is added only for
// the portal's own origin (ImageAddress.h), only http and https are fetched, and the bytes are
// decoded on a worker thread, so a broken, huge or slow image never holds up the window.
class PortalImages : public QObject {
    Q_OBJECT

public:
    using Token = std::function<QString()>;
    using Portal = std::function<QUrl()>;
    using Done = std::function<void(const QImage&)>; // a null image when it failed

    // Pictures wider than this are decoded at this width.
    static constexpr int maxDecodedWidth = 2048;

    PortalImages(veltan::session::ApiTransport* transport, Token token, Portal portal,
                 QObject* parent = nullptr);

    // The one of the window frame (its transport, session token and portal address), owned by
    // the frame; null before the frame exists. Tests and tools may put their own in its place.
    static PortalImages* shared();
    static void setShared(PortalImages* images);

    // `done` runs once, later, unless `context` is gone by then.
    void fetch(const QString& src, QObject* context, Done done);

private:
    veltan::session::ApiTransport* m_transport;
    Token m_token;
    Portal m_portal;
    static inline PortalImages* s_shared = nullptr;
};

} // namespace veltan::publications
