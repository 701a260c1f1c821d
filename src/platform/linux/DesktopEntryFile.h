#pragma once

#include <QString>
#include <QStringList>

#include <memory>

typedef struct _GKeyFile GKeyFile;

namespace Platform::Linux {

class ProgramLookup;

// One desktop entry file, parsed with GLib's key-file reader and judged by
// the Desktop Entry rules without GIO's application registry: making a
// GDesktopAppInfo scans every applications folder and follows links to
// folders there, which never ends when one points back up.
class DesktopEntryFile {
public:
    enum class State {
        Unreadable,     // missing, not a regular file, too large or not a key file
        NotApplication, // no [Desktop Entry] group, or Type is not Application
        ProgramMissing, // TryExec or the Exec program is not installed (yet)
        Application,
    };

    // Opens the file without blocking and reads it only when it is a
    // regular file. Programs are found through the lookup given, which a
    // read of many entries shares.
    static DesktopEntryFile Read(const QString& path);
    static DesktopEntryFile Read(const QString& path, ProgramLookup& programs);

    State Result() const { return mState; }
    const QString& Path() const { return mPath; }

    // A key of the [Desktop Entry] group as written, and in the user's language.
    QString Text(const char* key) const;
    QString LocalizedText(const char* key) const;
    bool Flag(const char* key) const;

    // Whether OnlyShowIn and NotShowIn let the entry show in the desktops
    // XDG_CURRENT_DESKTOP names.
    bool ShownInCurrentDesktop() const;

    // TryExec, else the first word of Exec, as written.
    QString Program() const;

    // The Exec value split into arguments, field codes still in place; false
    // when there is none or it cannot be split.
    bool ExecArguments(QStringList& arguments) const;

private:
    struct KeyFileFree {
        void operator()(GKeyFile* file) const;
    };

    QString mPath;
    State mState = State::Unreadable;
    std::shared_ptr<GKeyFile> mFile;
};

} // namespace Platform::Linux
