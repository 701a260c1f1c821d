#pragma once

#include "platform/LoginItem.h"

#include <QStringList>

namespace Platform::Linux {

// The login item as an XDG autostart entry named after the program's desktop
// id: the user's own in $XDG_CONFIG_HOME/autostart (else ~/.config/autostart),
// which overrides a system-wide one of the same name in the autostart folder
// of each $XDG_CONFIG_DIRS folder (else /etc/xdg). Read afresh at every call.
//
// The entries this program writes carry the key X-Vantrel-LoginItem=true.
// Any other entry is the user's or the system's: it is never overwritten or
// deleted, only read.
//
// The statuses it reports:
//   not registered     no entry, or one marked Hidden (the autostart rules
//                      treat a hidden entry as deleted);
//   enabled            an application entry whose Exec starts this program,
//                      by its path or by its name (also through a wrapper
//                      such as sh -c or env);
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

    // The system-wide autostart folders, most important first.
    static QStringList SystemAutostartFolders();

    // The text of an entry this program writes: one that starts the
    // executable, or the override that hides a system-wide entry.
    static QByteArray EntryText(const QString& executable);
    static QByteArray HiddenEntryText();

private:
    struct EntryFacts {
        bool Present = false;
        bool Ours = false;
        qint64 Status = kNotRegistered;
    };

    EntryFacts FactsOfEntry(const QByteArray& text) const;
    bool StartsThisProgram(const QStringList& arguments) const;
    bool ReadFacts(const QString& path, EntryFacts& facts, QString& error) const;
    // The first system-wide entry of this name.
    bool ReadSystemFacts(EntryFacts& facts, QString& error) const;
    bool WriteEntry(const QByteArray& text, QString& error);

    QString mDesktopId;
    QString mExecutable;
};

} // namespace Platform::Linux
