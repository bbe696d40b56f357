#pragma once

#include "QmlInstance.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Which QML screen fills the right region for each section. The subsystems that build on the
// workspace register their screens here (the window frame does it, since it links them all), so
// the workspace never depends on them. A section without a screen shows only its header.
//
// Every screen's root item declares `property WorkspaceNavigation navigation`; the workspace
// sets it when it creates the screen.
class SectionScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default constructor: QML would then make its own registry instead of using the frame's.
    explicit SectionScreens(QObject* parent);

    static SectionScreens* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<SectionScreens>::create(qml, js);
    }

    void add(const QString& sectionId, const QUrl& screen);
    Q_INVOKABLE QUrl source(const QString& sectionId) const;

private:
    QHash<QString, QUrl> m_screens;
};
