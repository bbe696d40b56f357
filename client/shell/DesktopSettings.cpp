/*
 * Reads and writes the desktop switches straight through QSettings, so no copy of them is held
 * that could go stale. The two plain switches share setFlag, which stores, syncs and then emits
 * changed. Starting with the session is different: the autostart file is the truth, and its
 * settings key only mirrors it, realigned at construction and after each successful change. Tray
 * availability is kept in memory alone and is set from outside.
 */
#include "DesktopSettings.h"

#include "AppInfo.h"
#include "AutostartEntry.h"

#include <QCoreApplication>
#include <QSettings>

namespace veltan::shell {

namespace {

const QString keepInTrayKey = QStringLiteral("desktop/keepInTray");
const QString notifyKey = QStringLiteral("desktop/notifyPublications");
const QString startKey = QStringLiteral("desktop/startWithSession");

QString seenKey(const QString& section) {
    return QStringLiteral("desktop/seen/") + section;
}

} // namespace

DesktopSettings::DesktopSettings(Options options, QObject* parent)
    : QObject(parent),
      m_settings(options.settings
                     ? std::move(options.settings)
                     : std::make_unique<QSettings>(QSettings::UserScope, veltan::app::identifier,
                                                   veltan::app::identifier)),
      m_autostartFolder(options.autostartFolder.isEmpty() ? autostart::defaultFolder()
                                                          : options.autostartFolder),
      m_executable(options.executable) {
    // The desktop's own settings may have removed the entry meanwhile; the entry decides.
    const bool entry = autostart::exists(m_autostartFolder);
    // With true stored and the file since deleted, false is written here; a missing key counts as
    // false.
    if (m_settings->value(startKey, false).toBool() != entry) {
        m_settings->setValue(startKey, entry);
    }
}

DesktopSettings::~DesktopSettings() = default;

bool DesktopSettings::keepInTray() const {
    return m_settings->value(keepInTrayKey, false).toBool();
}

void DesktopSettings::setKeepInTray(bool keep) {
    setFlag(keepInTrayKey, keep);
}

bool DesktopSettings::notifyPublications() const {
    return m_settings->value(notifyKey, true).toBool();
}

void DesktopSettings::setNotifyPublications(bool notify) {
    setFlag(notifyKey, notify);
}

bool DesktopSettings::startWithSession() const {
    return autostart::exists(m_autostartFolder);
}

void DesktopSettings::setStartWithSession(bool start) {
    // Compares with the file, not the stored key, so a repeated request neither rewrites the entry
    // nor emits changed.
    if (start == startWithSession()) {
        return;
    }
    QString error;
    const QString executable =
        m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    const bool done = start ? autostart::write(m_autostartFolder, executable, &error)
                            : autostart::remove(m_autostartFolder, &error);
    if (done) {
        // Stored only after the file operation succeeded, so a failure leaves the key as it was.
        m_settings->setValue(startKey, start);
        m_settings->sync();
    } else {
        emit autostartFailed(error);
    }
    // Also when it failed: a switch that was flipped goes back to what is true.
    emit changed();
}

void DesktopSettings::setTrayAvailable(bool available) {
    if (m_trayAvailable == available) {
        return;
    }
    m_trayAvailable = available;
    emit trayAvailableChanged();
}

QDateTime DesktopSettings::seenAt(const QString& section) const {
    return m_settings->value(seenKey(section)).toDateTime();
}

void DesktopSettings::setSeenAt(const QString& section, const QDateTime& at) {
    // Stored in UTC, so a later change of the time zone does not shift the moment. No signal
    // announces the new value.
    m_settings->setValue(seenKey(section), at.toUTC());
    m_settings->sync();
}

void DesktopSettings::setFlag(const QString& key, bool value) {
    // An absent key reads as false here, whatever default its getter uses. Without the contains
    // test, switching notifyPublications off in an empty store would look like no change, and the
    // getter would go on returning true.
    if (m_settings->contains(key) && m_settings->value(key).toBool() == value) {
        return;
    }
    m_settings->setValue(key, value);
    m_settings->sync();
    emit changed();
}

} // namespace veltan::shell
