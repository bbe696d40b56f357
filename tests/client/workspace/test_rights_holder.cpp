/*
 * Checks how a displayed phone number becomes a tel: address, and that the three contact actions
 * pass their addresses, in call order, to the function given to ShellOperations, which here
 * records them.
 */
#include "RightsHolder.h"
#include "ShellOperations.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace veltan::workspace;

using namespace veltan::shell;

namespace {

TEST(RightsHolder, DialsOnlyThePlusSignAndTheDigits) {
    EXPECT_EQ(RightsHolder::phoneAddress(QStringLiteral("+7 (495) 123-45-67")),
              QStringLiteral("tel:+74951234567"));
    // A plus is kept only at the front: the one after 555 is dropped.
    EXPECT_EQ(RightsHolder::phoneAddress(QStringLiteral("8 800 555+35 35")),
              QStringLiteral("tel:88005553535"));
}

TEST(RightsHolder, ContactsOpenThroughTheShellWhileTheScreenShowsTheDisplayText) {
    QStringList opened;
    ShellOperations shell(
        [&opened](const QUrl& url) {
            opened << url.toString();
            return true;
        },
        QString());
    // RightsHolder takes no shell of its own, so this shared pointer is set before the calls and
    // cleared before the local shell is gone.
    QmlInstance<ShellOperations>::set(&shell);
    const RightsHolder holder;
    holder.openPhone();
    holder.openEmail();
    holder.openWebsite();
    QmlInstance<ShellOperations>::set(nullptr);

    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tel:\\+\\d+$")).match(opened[0]).hasMatch())
        << opened[0].toStdString();
    EXPECT_NE(opened[0], QStringLiteral("tel:") + RightsHolder::phoneDisplay());
    EXPECT_EQ(opened[1], QStringLiteral("mailto:") + RightsHolder::email());
    EXPECT_EQ(opened[2], RightsHolder::website());
    EXPECT_TRUE(RightsHolder::rightsLine().endsWith(QStringLiteral("Все права защищены.")));
}

} // namespace
