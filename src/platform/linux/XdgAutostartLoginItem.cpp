#include "platform/linux/XdgAutostartLoginItem.h"

#include "platform/SmallFile.h"
#include "platform/linux/DesktopEntryExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

// GLib names struct members "signals", which Qt defines as a keyword.
#undef signals
#include <glib.h>

namespace Platform::Linux {

namespace {

constexpr const char* kGroup = "Desktop Entry";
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
    return file.Result != SmallFile::Outcome::Failed;
}

QString KeyText(GKeyFile* file, const char* key)
{
    const GText value(g_key_file_get_string(file, kGroup, key, nullptr));
    return value ? QString::fromUtf8(value.get()) : QString();
}

// A key that is absent or not a Boolean gives the fallback.
bool KeyBoolean(GKeyFile* file, const char* key, bool fallback)
{
    GError* error = nullptr;
    const gboolean value = g_key_file_get_boolean(file, kGroup, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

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
    return folder.isEmpty() ? QString() : folder + u'/' + mDesktopId;
}

QString XdgAutostartLoginItem::Executable() const
{
    return mExecutable.isEmpty() ? QCoreApplication::applicationFilePath() : mExecutable;
}

bool XdgAutostartLoginItem::HasService()
{
    return !EntryPath().isEmpty() && !Executable().isEmpty();
}

QByteArray XdgAutostartLoginItem::EntryText(const QString& executable)
{
    const KeyFile file(g_key_file_new());
    g_key_file_set_string(file.get(), kGroup, "Type", "Application");
    g_key_file_set_string(file.get(), kGroup, "Name", "Vantrel");
    // The key file escapes what the value needs on top of the Exec quoting.
    const QByteArray exec = DesktopEntryExec::QuoteArgument(executable).toUtf8();
    g_key_file_set_string(file.get(), kGroup, "Exec", exec.constData());
    g_key_file_set_boolean(file.get(), kGroup, "Terminal", FALSE);
    gsize length = 0;
    const GText data(g_key_file_to_data(file.get(), &length, nullptr));
    return QByteArray(data.get(), static_cast<qsizetype>(length));
}

qint64 XdgAutostartLoginItem::StatusOfEntry(const QByteArray& text) const
{
    const KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), text.constData(), static_cast<gsize>(text.size()), G_KEY_FILE_NONE,
                                   nullptr)
        || !g_key_file_has_group(file.get(), kGroup)) {
        return kNotFound;
    }
    if (KeyBoolean(file.get(), "Hidden", false)) {
        return kNotRegistered;
    }
    if (KeyText(file.get(), "Type") != QLatin1String("Application")) {
        return kNotFound;
    }
    QStringList arguments;
    if (!DesktopEntryExec::SplitArguments(KeyText(file.get(), "Exec"), arguments) || arguments.isEmpty()) {
        return kNotFound;
    }
    QString program = arguments.first();
    if (!QDir::isAbsolutePath(program)) {
        // A bare name is looked up on the PATH; a relative path has no
        // defined folder at login.
        program = program.contains(u'/') ? QString() : QStandardPaths::findExecutable(program);
    }
    if (program.isEmpty() || ComparablePath(program) != ComparablePath(Executable())) {
        return kNotFound;
    }
    if (!KeyBoolean(file.get(), "X-GNOME-Autostart-enabled", true)) {
        return kRequiresApproval;
    }
    return kEnabled;
}

bool XdgAutostartLoginItem::ReadStatus(qint64& status, QString& error)
{
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder: neither XDG_CONFIG_HOME nor HOME is set");
        return false;
    }
    QByteArray text;
    bool absent = false;
    if (!ReadEntry(path, text, absent, error)) {
        return false;
    }
    status = absent ? kNotRegistered : StatusOfEntry(text);
    return true;
}

bool XdgAutostartLoginItem::Register(QString& error)
{
    const QString folder = AutostartFolder();
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder to add the login item to.");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("The autostart folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The entry is written as a file of its own, never through a link into
    // another folder.
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
    const QByteArray text = EntryText(Executable());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = QStringLiteral("The login item could not be saved to %1: %2.")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

bool XdgAutostartLoginItem::Unregister(QString& error)
{
    const QString path = EntryPath();
    if (path.isEmpty()) {
        error = QStringLiteral("There is no autostart folder to remove the login item from.");
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    QFile file(path);
    if (info.isDir() || !file.remove()) {
        error = QStringLiteral("The login item %1 could not be removed: %2.")
                    .arg(QDir::toNativeSeparators(path),
                         info.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return false;
    }
    return true;
}

bool XdgAutostartLoginItem::OpenSettings(QString& error)
{
    error = QStringLiteral("Linux desktops have no common settings page for the programs that open at login");
    return false;
}

} // namespace Platform::Linux
