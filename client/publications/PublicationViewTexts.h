#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::publications {

// The publication view's texts for QML: PublicationViewTexts.categoryLabel(code) and
// PublicationViewTexts.authorName(name).
class PublicationViewTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString categoryLabel(const QString& code) const;
    Q_INVOKABLE QString authorName(const QString& name) const;
};

} // namespace veltan::publications
