/*
 * Resolves a program name to a file and keeps hits and misses alike in hash tables for the life of
 * the object. Find does the search, RealFile goes through it and adds link resolution, and a miss
 * passes to NoteMissing, which stamps the folders concerned. MissingMayHaveCome later compares
 * those stamps with the folders as they are then. It changes nothing itself: after it answers
 * true, Find still returns the misses it has stored.
 */
#include "platform/linux/ProgramLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <ctime>

#include <sys/stat.h>

namespace Platform::Linux {

namespace {

// A folder changed this shortly before it was looked in may change again
// within the same tick of the file system's clock.
constexpr qint64 kUnsureChangeNs = 2'000'000'000;

qint64 NowNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool IsExecutableFile(const QString& path)
{
    struct stat facts {};
    const QByteArray name = QFile::encodeName(path);
    return ::stat(name.constData(), &facts) == 0 && S_ISREG(facts.st_mode) && ::access(name.constData(), X_OK) == 0;
}

} // namespace

QString ProgramLookup::Find(const QString& program)
{
    if (program.isEmpty()) {
        return QString();
    }
    const auto known = mFound.constFind(program);
    if (known != mFound.constEnd()) {
        return *known;
    }
    QString found;
    if (program.startsWith(QLatin1Char('/'))) {
        found = IsExecutableFile(program) ? program : QString();
    } else if (!program.contains(QLatin1Char('/'))) {
        found = QStandardPaths::findExecutable(program);
    }
    if (found.isEmpty()) {
        NoteMissing(program);
    }
    mFound.insert(program, found);
    return found;
}

QString ProgramLookup::RealFile(const QString& program)
{
    const auto known = mReal.constFind(program);
    if (known != mReal.constEnd()) {
        return *known;
    }
    const QString found = Find(program);
    const QString real = found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
    mReal.insert(program, real);
    return real;
}

ProgramLookup::FolderStamp ProgramLookup::StampOf(const QString& folder)
{
    FolderStamp stamp;
    // The clock is read before the stat, so a change that lands between the two gets a time close
    // to LookedNs or after it and falls within the unsure margin.
    stamp.LookedNs = NowNs();
    struct stat facts {};
    if (::stat(QFile::encodeName(folder).constData(), &facts) == 0) {
        stamp.Exists = true;
        stamp.ChangedNs = qint64(facts.st_mtim.tv_sec) * 1'000'000'000 + facts.st_mtim.tv_nsec;
    }
    return stamp;
}

void ProgramLookup::NoteMissing(const QString& program)
{
    QStringList folders;
    if (program.startsWith(QLatin1Char('/'))) {
        folders.append(QFileInfo(program).absolutePath());
    } else if (!program.contains(QLatin1Char('/'))) {
        folders = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    for (const QString& folder : std::as_const(folders)) {
        const QString clean = QDir::cleanPath(folder);
        // The first stamp of a folder stays: a later one could hide a change made since the
        // earlier miss.
        if (!mMissingFolders.contains(clean)) {
            mMissingFolders.insert(clean, StampOf(clean));
        }
    }
}

bool ProgramLookup::MissingMayHaveCome() const
{
    for (auto it = mMissingFolders.cbegin(); it != mMissingFolders.cend(); ++it) {
        const FolderStamp& then = it.value();
        // Changed at 10 s and looked in at 11.5 s gives 12 >= 11.5, so this folder answers true
        // from then on; looked in at 13 s, the stamps are compared instead.
        if (then.Exists && then.ChangedNs + kUnsureChangeNs >= then.LookedNs) {
            return true;
        }
        const FolderStamp now = StampOf(it.key());
        if (now.Exists != then.Exists || now.ChangedNs != then.ChangedNs) {
            return true;
        }
    }
    return false;
}

} // namespace Platform::Linux
