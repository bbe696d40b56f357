#pragma once

#include "IconImageProvider.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>
#include <cstdio>
#include <memory>
#include <utility>

// A bench's QML scene in a window of its own, as the program builds its screens: its modules and
// icons, the bench's objects as context properties, the scene's root item in the window. The
// window is not shown yet, so a bench can time its first frame.
//
//   BenchScene scene(qml, {{"directory", QVariant::fromValue(&directory)}}, {1200, 800});
//   if (!scene.ok()) return 1;
//   scene.window().show();
class BenchScene {
public:
    using Context = QList<std::pair<QString, QVariant>>;

    // `engine`: one the bench prepared already (the frame's singletons), else the scene's own.
    BenchScene(const QByteArray& qml, const Context& context, QSize size,
               QQmlEngine* engine = nullptr)
        : m_ownEngine(engine ? nullptr : std::make_unique<QQmlEngine>()),
          m_engine(engine ? engine : m_ownEngine.get()) {
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (!m_engine->imageProvider(QStringLiteral("icon"))) {
            m_engine->addImageProvider(QStringLiteral("icon"), new veltan::ui::IconImageProvider);
        }
        for (const auto& [name, value] : context) {
            m_engine->rootContext()->setContextProperty(name, value);
        }
        QQmlComponent component(m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
        m_root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!m_root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        m_window.resize(size);
        m_root->setParentItem(m_window.contentItem());
    }

    bool ok() const { return m_root != nullptr; }
    QQuickWindow& window() { return m_window; }
    QQuickItem* root() { return m_root.get(); }
    QQuickItem* find(const QString& objectName) {
        return m_root ? m_root->findChild<QQuickItem*>(objectName) : nullptr;
    }

private:
    std::unique_ptr<QQmlEngine> m_ownEngine;
    QQmlEngine* m_engine;
    QQuickWindow m_window;
    // Before the window and the engine go.
    std::unique_ptr<QQuickItem> m_root;
};
