#pragma once

#include "AppFrame.h"
#include "MemoryCredentialStore.h"
#include "SignInForm.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

// The program's own window and frame for a bench, with settings and credentials of their own,
// signed in through the sign-in page's form as a user would.
class BenchWindow {
public:
    BenchWindow() : m_frame(options(m_folder)) {
        veltan::app::AppFrame::loadFonts();
        m_frame.attach(m_engine);
        m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/App/Main.qml")));
        m_window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0));
    }

    veltan::app::AppFrame& frame() { return m_frame; }
    // Nullptr when the window did not load.
    QQuickWindow* window() const { return m_window; }

    // Sends the sign-in form with ADDRESS, EMAIL and PASSWORD; false when there is no form.
    bool signIn(const QStringList& account) {
        auto* form = m_window ? m_window->findChild<veltan::session::SignInForm*>() : nullptr;
        if (!form) {
            return false;
        }
        form->setAddress(account.value(0));
        form->setEmail(account.value(1));
        form->setPassword(account.value(2));
        form->submit();
        return true;
    }

private:
    static veltan::app::AppFrame::Options options(const QTemporaryDir& folder) {
        veltan::app::AppFrame::Options options;
        options.access.settings = std::make_unique<QSettings>(
            folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        options.access.credentials = new MemoryCredentialStore(qApp);
        return options;
    }

    QTemporaryDir m_folder;
    veltan::app::AppFrame m_frame;
    QQmlApplicationEngine m_engine;
    QQuickWindow* m_window = nullptr;
};
