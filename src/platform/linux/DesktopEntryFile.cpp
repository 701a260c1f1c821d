/*
 * Parses one desktop entry file and settles at once whether it can be started as an application.
 * Read raises the state step by step and returns at the first check that fails, so the state tells
 * how far the entry got. The accessors look keys up on demand, and Read uses them for its own
 * checks, which is why the key file is stored before the first of those.
 */
#include "platform/linux/DesktopEntryFile.h"

#include "platform/SmallFile.h"
#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/ProgramLookup.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

constexpr const char* kEntryGroup = "Desktop Entry";
// Entries are a few kilobytes; one far larger is not an entry.
constexpr qint64 kEntryMaxBytes = 1024 * 1024;

// Takes ownership of a string GLib allocated and frees it after the copy. Null, which GLib gives
// for a missing key, becomes a null QString.
QString TakeEntryText(char* text)
{
    const QString result = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return result;
}

} // namespace

void DesktopEntryFile::KeyFileFree::operator()(GKeyFile* file) const
{
    g_key_file_free(file);
}

DesktopEntryFile DesktopEntryFile::Read(const QString& path)
{
    ProgramLookup programs;
    return Read(path, programs);
}

DesktopEntryFile DesktopEntryFile::Read(const QString& path, ProgramLookup& programs)
{
    DesktopEntryFile entry;
    entry.mPath = path;
    const SmallFile file = ReadSmallFile(path, kEntryMaxBytes);
    if (file.Result != SmallFile::Outcome::Read) {
        return entry;
    }
    // Copies of an entry share this one key file; the deleter runs when the last of them goes.
    std::shared_ptr<GKeyFile> keys(g_key_file_new(), KeyFileFree());
    if (!g_key_file_load_from_data(keys.get(), file.Bytes.constData(), gsize(file.Bytes.size()),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
        return entry;
    }
    entry.mFile = std::move(keys);
    // Remains the result for an entry of another type, and for one that has neither a usable Exec
    // value nor DBusActivatable.
    entry.mState = State::NotApplication;
    if (!g_key_file_has_group(entry.mFile.get(), kEntryGroup) || entry.Text("Type") != QLatin1String("Application")) {
        return entry;
    }
    const QString tryExec = entry.Text("TryExec");
    // A TryExec program that is not found decides alone, even if the Exec program is there.
    if (!tryExec.isEmpty() && programs.Find(tryExec).isEmpty()) {
        entry.mState = State::ProgramMissing;
        return entry;
    }
    QStringList arguments;
    // True means at least one argument, so first() is valid below.
    if (entry.ExecArguments(arguments)) {
        if (programs.Find(arguments.first()).isEmpty()) {
            entry.mState = State::ProgramMissing;
            return entry;
        }
    } else if (!entry.Flag("DBusActivatable")) {
        return entry; // nothing to start
    }
    entry.mState = State::Application;
    return entry;
}

QString DesktopEntryFile::Text(const char* key) const
{
    if (!mFile) {
        return QString();
    }
    return TakeEntryText(g_key_file_get_string(mFile.get(), kEntryGroup, key, nullptr));
}

QString DesktopEntryFile::LocalizedText(const char* key) const
{
    if (!mFile) {
        return QString();
    }
    return TakeEntryText(g_key_file_get_locale_string(mFile.get(), kEntryGroup, key, nullptr, nullptr));
}

bool DesktopEntryFile::Flag(const char* key) const
{
    // A missing or malformed key reads as false, as does an entry whose file was not parsed.
    return mFile && g_key_file_get_boolean(mFile.get(), kEntryGroup, key, nullptr);
}

bool DesktopEntryFile::ShownInCurrentDesktop() const
{
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto list = [this](const char* key) { return Text(key).split(QLatin1Char(';'), Qt::SkipEmptyParts); };
    const QStringList only = list("OnlyShowIn");
    const QStringList not_ = list("NotShowIn");
    // The first desktop named that either list mentions decides.
    for (const QString& desktop : desktops) {
        if (only.contains(desktop)) {
            return true;
        }
        if (not_.contains(desktop)) {
            return false;
        }
    }
    // Reached when neither list names a current desktop, or the variable is unset: an entry with
    // OnlyShowIn is then hidden, another shown. With "ubuntu:GNOME" and only NotShowIn=KDE,
    // neither name is listed and the entry shows.
    return only.isEmpty();
}

QString DesktopEntryFile::Program() const
{
    const QString tryExec = Text("TryExec");
    if (!tryExec.isEmpty()) {
        return tryExec;
    }
    QStringList arguments;
    return ExecArguments(arguments) ? arguments.first() : QString();
}

bool DesktopEntryFile::ExecArguments(QStringList& arguments) const
{
    arguments.clear();
    const QString exec = Text("Exec");
    return !exec.trimmed().isEmpty() && DesktopEntryExec::SplitArguments(exec, arguments) && !arguments.isEmpty();
}

} // namespace Platform::Linux
