/*
 * Shows the native file dialog by driving Qt's platform helper directly, without a QFileDialog.
 * start() creates and fills the helper, and its accept and reject signals become chosen or
 * cancelled. When start() returns false nothing is left on screen and no signal follows, so the
 * caller can turn to another chooser.
 */
#include "PlatformFileChooser.h"

#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformdialoghelper.h>
#include <qpa/qplatformtheme.h>

namespace veltan::ui {

PlatformFileChooser::PlatformFileChooser(QObject* parent) : QObject(parent) {}

PlatformFileChooser::~PlatformFileChooser() {
    // The helper is owned here and exists only after a start() that got as far as creating it.
    if (m_helper) {
        m_helper->hide();
        delete m_helper;
    }
}

bool PlatformFileChooser::start(const Options& options) {
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    if (!theme || !theme->usePlatformNativeDialog(QPlatformTheme::FileDialog)) {
        return false;
    }
    m_helper = static_cast<QPlatformFileDialogHelper*>(
        theme->createPlatformDialogHelper(QPlatformTheme::FileDialog));
    // A theme may claim native dialogs and still return no helper.
    if (!m_helper) {
        return false;
    }
    const QSharedPointer<QFileDialogOptions> dialog = QFileDialogOptions::create();
    dialog->setWindowTitle(options.title);
    dialog->setAcceptMode(QFileDialogOptions::AcceptOpen);
    dialog->setFileMode(options.multiple ? QFileDialogOptions::ExistingFiles
                                         : QFileDialogOptions::ExistingFile);
    dialog->setNameFilters(options.nameFilters);
    if (!options.nameFilters.isEmpty()) {
        dialog->setInitiallySelectedNameFilter(options.nameFilters.first());
    }
    dialog->setInitialDirectory(QUrl::fromLocalFile(options.folder));
    // The helper takes its settings from these options when it is shown, so they are set before
    // show().
    m_helper->setOptions(dialog);
    m_helper->setDirectory(QUrl::fromLocalFile(options.folder));
    connect(m_helper, &QPlatformDialogHelper::accept, this, [this] {
        const QList<QUrl> files = m_helper->selectedFiles();
        m_helper->hide();
        // An accept without files counts as a cancel, so chosen never carries an empty list.
        if (files.isEmpty()) {
            emit cancelled();
        } else {
            emit chosen(files);
        }
    });
    connect(m_helper, &QPlatformDialogHelper::reject, this, [this] {
        m_helper->hide();
        emit cancelled();
    });
    if (!m_helper->show(Qt::Dialog, Qt::WindowModal, options.window)) {
        delete m_helper;
        // Cleared so that the destructor does not delete the helper a second time.
        m_helper = nullptr;
        return false;
    }
    return true;
}

} // namespace veltan::ui
