/*
 * Keeps the program's login item as a desktop entry in the user's autostart folder, with the files
 * themselves as its only record of the state. Reading the status, registering and unregistering
 * all go through ReadFacts, which tells whether an entry exists, whether it carries this program's
 * mark and whether it would start the program. An entry without the mark is neither overwritten
 * nor removed. The system-wide folders are only read: an entry there is switched off by a hidden
 * one in the user's folder.
 */
#include "platform/linux/XdgAutostartLoginItem.h"

#include "platform/ProductIdentity.h"
#include "platform/SmallFile.h"
#include "platform/WholeFileWriter.h"
#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/DesktopEntryLaunch.h"
#include "platform/linux/XdgApplicationIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstring>
#include <memory>

// GLib names struct members "signals", which Qt defines as a keyword.
#undef signals
#include <glib.h>

namespace Platform::Linux {

namespace {

constexpr const char* kGroup = "Desktop Entry";
// Marks the entries this program wrote, the only ones it may change.
constexpr const char* kOurMark = "X-Vantrel-LoginItem";
// A desktop entry is a few lines; anything larger is not one of ours.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFree>;

// Reads the entry without blocking on something that is not a regular file.
// absent is set for a missing entry (or a missing folder on the way).
bool ReadEntry(const QString& path, QByteArray& text, bool& absent, QString& error)
{
    const SmallFile file = ReadSmallFile(path, kMaxEntryBytes);
    absent = file.Result == SmallFile::Outcome::Missing;
    text = file.Bytes;
    error = file.Error;
    // A missing entry counts as a successful read with empty text, so the caller has to look at
    // absent first.
    return file.Result != SmallFile::Outcome::Failed;
}

QString KeyText(GKeyFile* file, const char* key)
{
    // GLib hands over a newly allocated string with the escapes resolved, which GText frees. A
    // missing key gives an empty string.
    const GText value(g_key_file_get_string(file, kGroup, key, nullptr));
    return value ? QString::fromUtf8(value.get()) : QString();
}

// A key that is absent or not a Boolean gives the fallback.
bool KeyBoolean(GKeyFile* file, const char* key, bool fallback)
{
    // A missing key and a stored false both return FALSE; only the error tells them apart.
    GError* error = nullptr;
    const gboolean value = g_key_file_get_boolean(file, kGroup, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

// Resolves links, so that a link in /usr/bin and the file it leads to compare as equal. A file
// that does not exist has no canonical path and is compared by its cleaned absolute one.
QString ComparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(const QString& desktopId, const QString& executable)
    : mDesktopId(desktopId)
    , mExecutable(executable)
{
}

QString XdgAutostartLoginItem::AutostartFolder()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is passed over like an unset one, since it would name a different folder
    // with each working directory. With HOME as /home/user the result is then
    // /home/user/.config/autostart.
    if (!config.isEmpty() && QDir::isAbsolutePath(config)) {
        return QDir::cleanPath(config + QStringLiteral("/autostart"));
    }
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home)) {
        return QDir::cleanPath(home + QStringLiteral("/.config/autostart"));
    }
    return QString();
}

QString XdgAutostartLoginItem::EntryPath() const
{
    const QString folder = AutostartFolder();
    // Callers take an empty path as having no autostart folder. Without this check the entry would
    // land in the root folder, as "/" and the desktop id.
    return folder.isEmpty() ? QString() : folder + u'/' + mDesktopId;
}

QString XdgAutostartLoginItem::Executable() const
{
    // An executable given to the constructor goes before the path of the running program.
    return mExecutable.isEmpty() ? QCoreApplication::applicationFilePath() : mExecutable;
}

bool XdgAutostartLoginItem::HasService()
{
    // Asks only whether both paths can be formed. The folder need not exist yet, as WriteEntry
    // creates it.
    return !EntryPath().isEmpty() && !Executable().isEmpty();
}

QStringList XdgAutostartLoginItem::SystemAutostartFolders()
{
    QStringList folders;
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty()) {
        dirs = QStringLiteral("/etc/xdg");
    }
    // The order is kept because ReadSystemFacts lets the first folder win: "/opt/xdg:/etc/xdg"
    // gives /opt/xdg/autostart, then /etc/xdg/autostart. Empty and relative parts are dropped.
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir)) {
            folders.append(QDir::cleanPath(dir + QStringLiteral("/autostart")));
        }
    }
    return folders;
}

namespace {

QByteArray KeyFileData(GKeyFile* file)
{
    gsize length = 0;
    const GText data(g_key_file_to_data(file, &length, nullptr));
    // The bytes are copied here, as GText frees GLib's buffer on return.
    return QByteArray(data.get(), static_cast<qsizetype>(length));
}

KeyFile OurEntry()
{
    KeyFile file(g_key_file_new());
    g_key_file_set_string(file.get(), kGroup, "Type", "Application");
    g_key_file_set_string(file.get(), kGroup, "Name", "Vantrel");
    return file;
}

} // namespace

QByteArray XdgAutostartLoginItem::EntryText(const QString& executable)
{
    const KeyFile file = OurEntry();
    // The key file escapes what the value needs on top of the Exec quoting.
    const QByteArray exec = DesktopEntryExec::QuoteArgument(executable).toUtf8();
    g_key_file_set_string(file.get(), kGroup, "Exec", exec.constData());
    // The desktop's startup settings list the entry with the program's icon.
    g_key_file_set_string(file.get(), kGroup, "Icon", ProductIdentity::BundleIdentifier().toUtf8().constData());
    g_key_file_set_boolean(file.get(), kGroup, "Terminal", FALSE);
    // Without the mark the next Register would take the entry for someone else's and refuse to
    // change it.
    g_key_file_set_boolean(file.get(), kGroup, kOurMark, TRUE);
    return KeyFileData(file.get());
}

// Needs no Exec line, because FactsOfEntry stops at Hidden before it looks at the command. The
// mark lets a later Register replace this entry with one that starts the program.
QByteArray XdgAutostartLoginItem::HiddenEntryText()
{
    const KeyFile file = OurEntry();
    g_key_file_set_boolean(file.get(), kGroup, "Hidden", TRUE);
    g_key_file_set_boolean(file.get(), kGroup, kOurMark, TRUE);
    return KeyFileData(file.get());
}

// The list must not be empty, as its first item is taken unchecked. The program file is compared
// first; the search for its name in the whole command follows only if that fails.
bool XdgAutostartLoginItem::StartsThisProgram(const QStringList& arguments) const
{
    QString program = arguments.first();
    if (!QDir::isAbsolutePath(program)) {
        // A bare name is looked up on the PATH; a relative path has no
        // defined folder at login.
        program = program.contains(u'/') ? QString() : QStandardPaths::findExecutable(program);
    }
    // An empty program, from a relative path or a name not found on the PATH, must not be
    // compared, but its words are still searched below.
    if (!program.isEmpty() && ComparablePath(program) == ComparablePath(Executable())) {
        return true;
    }
    // Started through a wrapper ("sh -c 'sleep 10; exec vantrel'", "env ...")
    // or another installed copy: any word of the command that names this
    // program counts.
    const QString name = QFileInfo(Executable()).fileName();
    if (name.isEmpty()) {
        return false;
    }
    // The argument "sleep 10; exec vantrel" falls into sleep, 10, exec and vantrel. The equals
    // sign is a separator too, so in "APP=/opt/vantrel" the path is a word of its own.
    static const QRegularExpression separators(QStringLiteral("[\\s;&|()<>'\"`=]+"));
    for (const QString& argument : arguments) {
        for (const QString& word : argument.split(separators, Qt::SkipEmptyParts)) {
            // Only the part after the last slash counts, and it must match in full: for the name
            // vantrel, "/opt/vantrel" matches and "/opt/vantrel-old" does not.
            if (word.section(u'/', -1) == name) {
                return true;
            }
        }
    }
    return false;
}

XdgAutostartLoginItem::EntryFacts XdgAutostartLoginItem::FactsOfEntry(const QByteArray& text) const
{
    EntryFacts facts;
    facts.Present = true;
    // This status stays for text that cannot be parsed, for another type of entry and for one that
    // starts something else. Present is true for all of them, so they still stand in for a
    // system-wide entry.
    facts.Status = kNotFound;
    const KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), text.constData(), static_cast<gsize>(text.size()), G_KEY_FILE_NONE,
                                   nullptr)
        || !g_key_file_has_group(file.get(), kGroup)) {
        return facts;
    }
    // Read before the first return that depends on a key, so that a hidden entry this program
    // wrote is still known as its own.
    facts.Ours = KeyBoolean(file.get(), kOurMark, false);
    if (KeyBoolean(file.get(), "Hidden", false)) {
        facts.Status = kNotRegistered;
        return facts;
    }
    if (KeyText(file.get(), "Type") != QLatin1String("Application")) {
        return facts;
    }
    QStringList arguments;
    // The test for an empty list has to come before StartsThisProgram, which takes the first
    // argument.
    if (!DesktopEntryExec::SplitArguments(KeyText(file.get(), "Exec"), arguments) || arguments.isEmpty()
        || !StartsThisProgram(arguments)) {
        return facts;
    }
    // An entry that would start the program but is switched off by this key is reported as
    // awaiting approval. A missing key counts as switched on.
    facts.Status = KeyBoolean(file.get(), "X-GNOME-Autostart-enabled", true) ? kEnabled : kRequiresApproval;
    return facts;
}

bool XdgAutostartLoginItem::ReadFacts(const QString& path, EntryFacts& facts, QString& error) const
{
    QByteArray text;
    bool absent = false;
    if (!ReadEntry(path, text, absent, error)) {
        return false;
    }
    // A missing file is no failure: the facts go back to their defaults, which also clears what an
    // earlier folder left in them.
    facts = absent ? EntryFacts() : FactsOfEntry(text);
    return true;
}

bool XdgAutostartLoginItem::ReadSystemFacts(EntryFacts& facts, QString& error) const
{
    facts = EntryFacts();
    for (const QString& folder : SystemAutostartFolders()) {
        if (!ReadFacts(folder + u'/' + mDesktopId, facts, error)) {
            return false;
        }
        // The first folder that has the entry decides, even if its entry is hidden or starts
        // another program. Later folders are not looked at.
        if (facts.Present) {
            return true;
        }
    }
    return true;
}

bool XdgAutostartLoginItem::ReadStatus(qint64& status, QString& error)
{
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder: neither XDG_CONFIG_HOME nor HOME is set");
        return false;
    }
    EntryFacts facts;
    if (!ReadFacts(path, facts, error)) {
        return false;
    }
    // The user's entry, even a hidden one, stands in for a system-wide one.
    if (!facts.Present && !ReadSystemFacts(facts, error)) {
        return false;
    }
    // Set only on success; after a failure the caller's value is unchanged and error tells why.
    status = facts.Status;
    return true;
}

bool XdgAutostartLoginItem::WriteEntry(const QByteArray& text, QString& error)
{
    const QString folder = AutostartFolder();
    const QString path = EntryPath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("The autostart folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The entry is written as a file of its own, never through a link into
    // another folder.
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
    const FileWriteOutcome written = WriteFileWhole(path, text);
    if (!written.Written()) {
        error = QStringLiteral("The login item could not be saved to %1: %2.")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(written.ErrorNumber)));
        return false;
    }
    return true;
}

bool XdgAutostartLoginItem::Register(QString& error)
{
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder to add the login item to.");
        return false;
    }
    EntryFacts user;
    // If the entry cannot be read, nobody knows whose it is, so nothing is written.
    if (!ReadFacts(path, user, error)) {
        return false;
    }
    // An entry with the mark passes, hidden or not, and is written anew with the program's present
    // path.
    if (user.Present && !user.Ours) {
        error = QStringLiteral("Vantrel did not write the autostart entry %1, so it leaves it as it is. Remove it, "
                               "or change it to start Vantrel, in your desktop's startup settings.")
                    .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return WriteEntry(EntryText(Executable()), error);
}

bool XdgAutostartLoginItem::Unregister(QString& error)
{
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder to remove the login item from.");
        return false;
    }
    EntryFacts user;
    if (!ReadFacts(path, user, error)) {
        return false;
    }
    const bool starts = user.Status == kEnabled || user.Status == kRequiresApproval;
    if (user.Present && !user.Ours) {
        // A foreign entry that does not start the program also keeps a system-wide one from doing
        // so, so the system folders need not be read.
        if (!starts) {
            return true; // nothing of ours starts the program
        }
        error = QStringLiteral("Vantrel did not write the autostart entry %1, so it leaves it as it is. Remove it "
                               "in your desktop's startup settings.")
                    .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Looked at before the user's entry is removed: deleting it would uncover a system-wide entry,
    // and the program would go on starting at login.
    EntryFacts system;
    if (!ReadSystemFacts(system, error)) {
        return false;
    }
    if (system.Status == kEnabled || system.Status == kRequiresApproval) {
        // A system-wide entry is switched off by a hidden one of the user's.
        return WriteEntry(HiddenEntryText(), error);
    }
    // Nothing to remove counts as success, so unregistering twice does no harm.
    if (!user.Present) {
        return true;
    }
    QFile file(path);
    if (!file.remove()) {
        error = QStringLiteral("The login item %1 could not be removed: %2.")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool XdgAutostartLoginItem::OpenSettings(QString& error)
{
    // The desktops' own startup-applications tools, by their desktop entries.
    static const char* const kTools[] = {"gnome-session-properties.desktop", "xfce-session-settings.desktop",
                                         "xfce4-session-settings.desktop",   "mate-session-properties.desktop",
                                         "lxqt-config-session.desktop",      "kcm_autostart.desktop"};
    for (const char* tool : kTools) {
        const QString entry = XdgApplicationIndex::EntryPath(QLatin1String(tool));
        if (!entry.isEmpty()) {
            // The first tool with an entry is the only one started. If its start fails, that is
            // the result and the rest are not tried.
            return DesktopEntryLaunch::Start(entry, error) > 0;
        }
    }
    error = QStringLiteral("Linux desktops have no common settings page for the programs that open at login");
    return false;
}

} // namespace Platform::Linux
