/*
 * Checks that a network failure reaches the user as a Russian sentence. The mapping is tested
 * directly, with exact texts for common errors and general rules for all values Qt names. Two
 * further tests then send a request through a real client, one to a port where nobody listens and
 * one to an address without a scheme, and compare the text in the result with the mapping's own.
 */
#include "AccessHarness.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "NetworkErrorText.h"
#include "PersistedKeys.h"
#include "QtPrinters.h"
#include "Waiting.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace veltan::session;

namespace {

struct Case {
    QNetworkReply::NetworkError error;
    const char* text;
};

class NetworkErrorSentence : public testing::TestWithParam<Case> {};

TEST_P(NetworkErrorSentence, IsTheShortRussianSentence) {
    EXPECT_EQ(NetworkErrorText::of(GetParam().error), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Common, NetworkErrorSentence,
    testing::Values(
        Case{QNetworkReply::ConnectionRefusedError, "Портал отклонил подключение"},
        Case{QNetworkReply::HostNotFoundError, "Адрес портала не найден"},
        Case{QNetworkReply::TimeoutError, "Портал не ответил вовремя"},
        Case{QNetworkReply::OperationCanceledError, "Запрос прерван"},
        Case{QNetworkReply::SslHandshakeFailedError, "Не удалось установить защищённое соединение"},
        Case{QNetworkReply::NetworkSessionFailedError, "Нет подключения к сети"},
        Case{QNetworkReply::RemoteHostClosedError, "Портал закрыл соединение"},
        Case{QNetworkReply::ProxyConnectionRefusedError, "Прокси-сервер отклонил подключение"},
        Case{QNetworkReply::ProxyAuthenticationRequiredError, "Прокси-сервер требует входа"}));

// Every value Qt names gets Russian words of its own kind: never the enum's name, never Latin.
TEST(NetworkErrorText, EveryQtErrorHasARussianSentence) {
    // Walks Qt's own list of errors, so a value added by a newer Qt is covered without touching
    // the test.
    const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QSet<QString> transportSentences;
    for (int i = 0; i < errors.keyCount(); ++i) {
        const auto error = QNetworkReply::NetworkError(errors.value(i));
        const QString text = NetworkErrorText::of(error);
        // Names the enum key in a failure message, as the loop index alone would say little.
        SCOPED_TRACE(errors.key(i));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(latin)) << text.toStdString();
        // Qt numbers connection-level errors from 1 to 99, with proxy, content and protocol errors
        // above; 0 is NoError. The set keeps different sentences once, so its size counts how many
        // can be told apart.
        if (errors.value(i) > 0 && errors.value(i) < 100) {
            transportSentences.insert(text);
        }
    }
    // Connection-level failures are told apart, not folded into one vague sentence.
    EXPECT_GE(transportSentences.size(), 10);
}

// What the transport hands a caller when nobody listens at the address: the sentence, not the
// enum's name that used to reach the notifications.
TEST(NetworkErrorText, ARefusedConnectionReachesTheCallerAsTheSentence) {
    // Listening without a port number lets the system pick a free one. Closing the server then
    // leaves a port that was just proven free, so connecting to it is refused at once instead of
    // timing out.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    AccessHarness harness; // no `respond`: requests really go out
    harness.access().keys().setPortalUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    // Declared after the harness, and alive until awaitResult has returned.
    QObject owner;
    const ApiResult result = awaitResult([&](ApiCallback done) {
        harness.access()
            .clients()
            .getApi(UnauthorizedAction::None)
            ->get(QStringLiteral("/main"), &owner, done);
    });
    // A transport failure is not an answer with an error status; the two are told apart here
    // before the text is compared.
    EXPECT_FALSE(result.hasAnswer());
    EXPECT_EQ(result.transportError, NetworkErrorText::of(QNetworkReply::ConnectionRefusedError));
}

TEST(NetworkErrorText, AnAddressWithoutWebSchemeIsToldInRussian) {
    AccessHarness harness;
    // No request is made for such an address, so there is no Qt error to translate and the
    // sentence comes from a function of its own.
    harness.access().keys().setPortalUrl(QStringLiteral("portal.test"));
    QObject owner;
    const ApiResult result = awaitResult([&](ApiCallback done) {
        harness.access()
            .clients()
            .getApi(UnauthorizedAction::None)
            ->get(QStringLiteral("/main"), &owner, done);
    });
    EXPECT_EQ(result.transportError, NetworkErrorText::notWebAddress());
}

} // namespace
