#include "platform/linux/PlistPreferenceDomain.h"

#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"

#include "platform/SmallFile.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Far beyond any preference file the program writes; a larger file is not
// read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

void LogLine(const QString& topic, const QString& detail)
{
    Platform::WriteDebugLog(QStringLiteral("Vantrel %1: %2").arg(topic, detail));
}

// The copy of the file as it was last read whole and sound.
QString LastGoodPath(const QString& path)
{
    return path + QStringLiteral(".last-good");
}

// "<name>.Ab3xZ9": the name, a dot and six letters or digits, as a save's
// temporary file is called.
bool IsTemporaryFileOf(const QString& candidate, const QString& name)
{
    constexpr qsizetype kSuffix = 6;
    if (candidate.size() != name.size() + 1 + kSuffix || !candidate.startsWith(name)
        || candidate.at(name.size()) != QLatin1Char('.')) {
        return false;
    }
    for (qsizetype i = name.size() + 1; i < candidate.size(); ++i) {
        const char16_t c = candidate.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) {
            return false;
        }
    }
    return true;
}

// Moves the item to the first free "<path>.unreadable", "….unreadable-2", …;
// an item kept aside earlier is never replaced. Empty when it stays.
QString KeepAside(const QString& path)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= 100; ++n) {
        const QString keep = path + QStringLiteral(".unreadable") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray to = QFile::encodeName(keep);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
            return keep;
        }
        if (errno == EINVAL && ::link(from.constData(), to.constData()) == 0) {
            // A file system without the flag: a new name, then the old one goes.
            ::unlink(from.constData());
            return keep;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}

} // namespace

PlistPreferenceDomain::PlistPreferenceDomain(const QString& folder)
    : mFolder(folder.isEmpty() ? ConfigFolderFromEnvironment() : folder)
{
}

PlistPreferenceDomain::~PlistPreferenceDomain()
{
    FinishKeeping();
}

QString PlistPreferenceDomain::ConfigFolderFromEnvironment()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) {
        return QDir::cleanPath(configured);
    }
    return QDir::homePath() + QStringLiteral("/.config");
}

QString PlistPreferenceDomain::FilePath(const QString& domain) const
{
    if (domain.isEmpty() || domain.startsWith(QLatin1Char('.')) || domain.contains(QLatin1Char('/'))
        || domain.contains(QChar(0))) {
        return {};
    }
    return mFolder + QLatin1Char('/') + domain + QStringLiteral(".plist");
}

PlistPreferenceDomain::FileStamp PlistPreferenceDomain::StampOf(const QString& path)
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

void PlistPreferenceDomain::RemoveLeftoverTemporaryFiles(const QString& path)
{
    // A save killed half-way can leave its temporary file ("<name>.plist.Ab3xZ9",
    // or the kept copy's) beside the preference file; only one copy of the
    // program writes them. One plain listing: a name filter compiles a
    // pattern, which every start would pay for before its tray icon.
    const QFileInfo file(path);
    const QString names[] = {file.fileName(), QFileInfo(LastGoodPath(path)).fileName()};
    QStringList leftovers;
    QDirIterator entries(file.absolutePath(), QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QString found = entries.nextFileInfo().fileName();
        for (const QString& name : names) {
            if (IsTemporaryFileOf(found, name)) {
                leftovers << entries.filePath();
            }
        }
    }
    for (const QString& leftover : leftovers) {
        QFile::remove(leftover);
    }
}

PlistPreferenceDomain::Store& PlistPreferenceDomain::Current(const QString& domain)
{
    Store& store = mStores[domain];
    const QString path = FilePath(domain);
    if (path.isEmpty()) {
        store.loaded = true; // no file can stand for it: memory only
        return store;
    }
    if (!store.loaded) {
        RemoveLeftoverTemporaryFiles(path);
    }
    if (!store.loaded || StampOf(path) != store.stamp) {
        // Only the program's own settings get a kept copy; files of other
        // programs it reads are left as they are.
        ReadFile(path, store, domain == ProductIdentity::BundleIdentifier());
        store.loaded = true;
    }
    return store;
}

void PlistPreferenceDomain::ReadFile(const QString& path, Store& store, bool keepLastGood)
{
    QMap<QString, PlistValue> before = std::move(store.values);
    const bool hadValues = store.loaded;
    store.values.clear();
    store.unreadable = false;
    store.restored = false;
    store.stamp = FileStamp();

    // The stamp comes from the same open file as the contents.
    const SmallFile file = ReadSmallFile(path, kMaxFileSize);
    QString problem = file.Error;
    if (file.Result == SmallFile::Outcome::Read) {
        store.stamp = {true, file.Device, file.Inode, file.Size, file.ModifiedNs};
        QString error;
        const PlistValue root = PlistValue::FromXML(file.Bytes, &error);
        if (root.GetKind() == PlistValue::Kind::Dictionary) {
            store.values = root.Entries();
            if (keepLastGood) {
                KeepLastGood(path, file.Bytes);
            }
        } else {
            problem = path + QStringLiteral(": ")
                      + (error.isEmpty() ? QStringLiteral("the property list does not hold a dict") : error);
        }
    }
    if (!problem.isEmpty()) {
        store.unreadable = true;
        LogLine(QStringLiteral("could not read its preferences"), problem);
        // What another program put there does not cost the user the
        // settings: those in memory stay, and a first read starts from the
        // last sound copy.
        if (hadValues) {
            store.values = std::move(before);
        } else if (keepLastGood) {
            store.values = ReadLastGood(path);
            store.restored = !store.values.isEmpty();
        }
    } else if (file.Result == SmallFile::Outcome::Missing && !hadValues && keepLastGood) {
        // A missing file beside a sound copy (a save cut short, a file
        // removed) is no first start: the defaults written then would soon
        // replace the copy too.
        store.values = ReadLastGood(path);
        store.restored = !store.values.isEmpty();
    }
    if (!store.stamp.exists) {
        store.stamp = StampOf(path);
    }

    // Changes not yet written stay on top of what another process wrote.
    for (auto it = store.changes.cbegin(); it != store.changes.cend(); ++it) {
        if (it.value().IsNil()) {
            store.values.remove(it.key());
        } else {
            store.values.insert(it.key(), it.value());
        }
    }
}

void PlistPreferenceDomain::KeepLastGood(const QString& path, const QByteArray& bytes)
{
    FinishKeeping();
    // Touches nothing of this object; the debug log takes lines from any
    // thread.
    mKeeping = std::async(std::launch::async, [copyPath = LastGoodPath(path), bytes] {
        // Every start reads the file: a copy that already holds it is not
        // written again.
        const SmallFile kept = ReadSmallFile(copyPath, kMaxFileSize);
        if (kept.Result == SmallFile::Outcome::Read && kept.Bytes == bytes) {
            return;
        }
        // A copy that could not be written whole leaves the one before.
        const FileWriteOutcome written = WriteFileWhole(copyPath, bytes);
        if (!written.Written()) {
            LogLine(QStringLiteral("could not keep a copy of its preferences"), written.Error);
        }
    });
}

void PlistPreferenceDomain::FinishKeeping()
{
    if (!mKeeping.valid()) {
        return;
    }
    try {
        mKeeping.get();
    } catch (const std::exception& exception) {
        LogLine(QStringLiteral("could not keep a copy of its preferences"), QString::fromUtf8(exception.what()));
    }
}

QMap<QString, PlistValue> PlistPreferenceDomain::ReadLastGood(const QString& path)
{
    FinishKeeping();
    const SmallFile file = ReadSmallFile(LastGoodPath(path), kMaxFileSize);
    if (file.Result != SmallFile::Outcome::Read) {
        return {};
    }
    const PlistValue root = PlistValue::FromXML(file.Bytes);
    if (root.GetKind() != PlistValue::Kind::Dictionary) {
        return {};
    }
    LogLine(QStringLiteral("started from its last good preferences"), LastGoodPath(path));
    return root.Entries();
}

bool PlistPreferenceDomain::WriteFile(const QString& path, Store& store)
{
    const QByteArray xml = PlistValue::FromDictionary(store.values).XML(&store.written);
    if (xml.isEmpty()) {
        mLastError = path + QStringLiteral(": the values cannot be written");
        return false;
    }
    if (!QDir().mkpath(mFolder)) {
        mLastError = mFolder + QStringLiteral(": the folder cannot be made");
        return false;
    }
    // An item that could not be read stays in place until the new file is
    // whole on the disk: a write that fails (a full disk) must not leave the
    // next start without a file. Only then is it moved aside, not copied
    // (copying a pipe put there would block), and the new file takes its
    // place rather than that of the file a link there names.
    struct stat info {};
    const bool keepAside = store.unreadable && ::lstat(QFile::encodeName(path).constData(), &info) == 0
                           && !S_ISDIR(info.st_mode);
    WholeFileWriter writer(path, keepAside ? WholeFileWriter::Mode::ReplaceItem : WholeFileWriter::Mode::Replace);
    if (writer.Open()) {
        writer.Write(xml);
    }
    const QString kept = keepAside && writer.Seal() ? KeepAside(path) : QString();
    // The file on disk stays whole when this fails; the values stay in
    // memory for the next synchronisation.
    const FileWriteOutcome written = writer.Commit();
    if (!written.Written()) {
        if (!kept.isEmpty()) {
            // Only the rename failed: the item goes back where it was.
            ::renameat2(AT_FDCWD, QFile::encodeName(kept).constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                        RENAME_NOREPLACE);
        }
        mLastError = written.Error;
        mDiskFull = written.DiskFull();
        return false;
    }
    if (!kept.isEmpty()) {
        LogLine(QStringLiteral("kept its unreadable preferences"), kept);
    }
    store.unreadable = false;
    store.restored = false;
    store.stamp = StampOf(path);
    return true;
}

PlistValue PlistPreferenceDomain::CopyValue(const QString& key, const QString& domain)
{
    return Current(domain).values.value(key);
}

void PlistPreferenceDomain::SetValue(const QString& key, const PlistValue& value, const QString& domain)
{
    Store& store = Current(domain);
    if (!value.IsNil() && !value.IsStorable(&store.written)) {
        store.refused.append(key);
        return;
    }
    // Every setting is written through: a value the file already holds (as
    // each start sets the first-use date again) costs no write to the disk.
    // A file that could not be read, or values that came from the kept copy,
    // are written at the next change anyway.
    const auto held = store.values.constFind(key);
    const bool alreadyHeld = value.IsNil() ? held == store.values.constEnd()
                                           : held != store.values.constEnd() && *held == value;
    if (alreadyHeld && !store.unreadable && !store.restored && !store.changes.contains(key)) {
        return;
    }
    store.changes.insert(key, value);
    if (value.IsNil()) {
        store.values.remove(key);
    } else {
        store.values.insert(key, value);
    }
}

bool PlistPreferenceDomain::Synchronize(const QString& domain)
{
    Store& store = Current(domain);
    mLastError.clear();
    mDiskFull = false;
    bool ok = true;
    if (!store.refused.isEmpty()) {
        mLastError = QStringLiteral("the value of \"%1\" cannot be written to a property list")
                         .arg(store.refused.join(QStringLiteral("\", \"")));
        ok = false;
    }
    store.refused.clear();
    if (store.changes.isEmpty()) {
        return ok;
    }
    const QString path = FilePath(domain);
    if (domain == AnyApplication() || path.isEmpty()) {
        // Read-only, or no file can stand for it: the changes stay in memory.
        mLastError = domain + QStringLiteral(": the domain has no file of the program's to write");
        return false;
    }
    if (!WriteFile(path, store)) {
        return false;
    }
    store.changes.clear();
    return ok;
}

QStringList PlistPreferenceDomain::ApplicationList() const
{
    QStringList identifiers;
    const QStringList files = QDir(mFolder).entryList({QStringLiteral("*.plist")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        identifiers << file.chopped(6);
    }
    return identifiers;
}

} // namespace Platform::Linux
