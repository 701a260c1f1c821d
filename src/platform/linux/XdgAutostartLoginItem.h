#pragma once

#include "platform/LoginItem.h"

namespace Platform::Linux {

// The login item as an XDG autostart entry named after the program's desktop
// id in the user's autostart folder ($XDG_CONFIG_HOME/autostart, else
// ~/.config/autostart; read afresh at every call).
//
// The statuses it reports:
//   not registered     no entry, or one marked Hidden (the autostart rules
//                      treat a hidden entry as deleted);
//   enabled            an application entry whose Exec starts this program;
//   requires approval  that entry, switched off in the desktop's startup
//                      settings (X-GNOME-Autostart-enabled=false): only the
//                      user can switch it on again there;
//   not found          an entry under this name that starts another program,
//                      or one that cannot be read as a desktop entry.
// An entry that cannot be opened at all (not a regular file, no access) is a
// failed read.
class XdgAutostartLoginItem final : public LoginItem {
public:
    // executable: the program the entry starts; empty for this process's own.
    explicit XdgAutostartLoginItem(const QString& desktopId, const QString& executable = QString());

    bool HasService() override;
    bool ReadStatus(qint64& status, QString& error) override;
    bool Register(QString& error) override;
    bool Unregister(QString& error) override;
    bool OpenSettings(QString& error) override;

    // Empty when neither XDG_CONFIG_HOME nor HOME names an absolute folder.
    static QString AutostartFolder();
    // Empty when there is no autostart folder.
    QString EntryPath() const;
    QString Executable() const;

    // The entry's text for an executable.
    static QByteArray EntryText(const QString& executable);

private:
    qint64 StatusOfEntry(const QByteArray& text) const;

    QString mDesktopId;
    QString mExecutable;
};

} // namespace Platform::Linux
