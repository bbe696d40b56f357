#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// A title of a publication or department: 1 to 200 characters, each a Latin letter, a Russian
// letter а–я or А–Я (the range leaves out ё and Ё), a digit, white space, or one of . , ! ? _ -
bool validateTitle(const QString& value);

// The same rule for QML forms: TitleRules.validateTitle(text).
class TitleRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int maxLength = 200;

    using QObject::QObject;
    // Anything that is not a text (a number, null, undefined) fails.
    Q_INVOKABLE bool validateTitle(const QVariant& value) const;
};

} // namespace veltan::ui
