#include "platform/linux/ProcProcessFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux::ProcProcessFacts {

namespace {

// Read in pieces up to the limit: a buffer of the whole limit at once would
// be a megabyte for every few kilobytes read, and raise the allocator's
// high-water mark for good.
QByteArray ReadSmall(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return {};
    }
    constexpr qint64 kPiece = 4096;
    QByteArray bytes;
    while (bytes.size() < limit) {
        const qsizetype had = bytes.size();
        bytes.resize(had + qsizetype(std::min(kPiece, limit - had)));
        const qint64 got = file.read(bytes.data() + had, bytes.size() - had);
        bytes.resize(had + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0) {
            break;
        }
    }
    return bytes;
}

std::optional<double> ReadBootTime(const QString& procRoot)
{
    const QByteArray stat = ReadSmall(procRoot + QStringLiteral("/stat"), 1 << 20);
    for (const QByteArray& line : stat.split('\n')) {
        if (line.startsWith("btime ")) {
            bool ok = false;
            const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
            if (ok) {
                return double(seconds);
            }
        }
    }
    return std::nullopt;
}

// The kernel gives the boot time as the wall clock now less the time since
// boot, so it moves with every step of the wall clock. Read once per run, it
// keeps the start time of each process, and with it each launch token, the
// same for the whole run.
std::optional<double> BootTime(const QString& procRoot)
{
    static std::mutex lock;
    static QHash<QString, double> known;
    std::lock_guard guard(lock);
    const auto found = known.constFind(procRoot);
    if (found != known.cend()) {
        return *found;
    }
    const std::optional<double> boot = ReadBootTime(procRoot);
    if (boot) {
        known.insert(procRoot, *boot);
    }
    return boot;
}

} // namespace

std::optional<quint64> BootSeconds(const QString& procRoot)
{
    const std::optional<double> boot = BootTime(procRoot);
    return boot ? std::optional<quint64>(static_cast<quint64>(*boot)) : std::nullopt;
}

std::optional<Stat> ReadStat(qint64 pid, const QString& procRoot)
{
    const QByteArray text = ReadSmall(procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"),
                                      4096);
    // The command name may hold blanks and parentheses: the fields follow
    // the last ")".
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    // Field 3 (state) is first here: the parent is field 4, the start 22.
    if (fields.size() < 20) {
        return std::nullopt;
    }
    bool parentOk = false;
    bool startOk = false;
    Stat stat;
    stat.ParentPid = fields.at(1).toLongLong(&parentOk);
    stat.StartTicks = fields.at(19).toULongLong(&startOk);
    if (!parentOk || !startOk) {
        return std::nullopt;
    }
    return stat;
}

std::optional<double> StartTime(qint64 pid, const QString& procRoot)
{
    const std::optional<Stat> stat = ReadStat(pid, procRoot);
    const std::optional<double> boot = BootTime(procRoot);
    const long ticks = sysconf(_SC_CLK_TCK);
    if (!stat || !boot || ticks <= 0) {
        return std::nullopt;
    }
    return *boot + double(stat->StartTicks) / double(ticks);
}

QString Executable(qint64 pid, const QString& procRoot)
{
    return QFileInfo(procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/exe")).symLinkTarget();
}

std::optional<QByteArray> EnvironmentValue(qint64 pid, const QByteArray& name, const QString& procRoot)
{
    const QByteArray environment =
        ReadSmall(procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/environ"), 1 << 20);
    const QByteArray prefix = name + '=';
    for (const QByteArray& variable : environment.split('\0')) {
        if (variable.startsWith(prefix)) {
            return variable.mid(prefix.size());
        }
    }
    return std::nullopt;
}

QList<qint64> UserProcesses(const QString& procRoot)
{
    QList<qint64> processes;
    const uid_t user = getuid();
    const QStringList names = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || pid <= 0) {
            continue;
        }
        struct stat info {};
        if (::stat(QFile::encodeName(procRoot + QLatin1Char('/') + name).constData(), &info) == 0
            && info.st_uid == user) {
            processes.append(pid);
        }
    }
    return processes;
}

} // namespace Platform::Linux::ProcProcessFacts
