#include "platform/linux/DesktopEntryMatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace Platform::Linux {

namespace {

// Programs that run other programs: a process running one of them says
// nothing about which application it is.
bool IsLauncher(const QString& program)
{
    static const QSet<QString> launchers{
        QStringLiteral("env"),     QStringLiteral("sh"),     QStringLiteral("bash"),    QStringLiteral("dash"),
        QStringLiteral("zsh"),     QStringLiteral("python"), QStringLiteral("python3"), QStringLiteral("perl"),
        QStringLiteral("ruby"),    QStringLiteral("java"),   QStringLiteral("node"),    QStringLiteral("gjs"),
        QStringLiteral("flatpak"), QStringLiteral("snap"),   QStringLiteral("wine"),
    };
    return launchers.contains(QFileInfo(program).fileName());
}

QString RealProgram(const QString& program)
{
    if (program.isEmpty()) {
        return QString();
    }
    const QString found = program.startsWith(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty() || IsLauncher(found)) {
        return QString();
    }
    return QFileInfo(found).canonicalFilePath();
}

QString StripDesktop(const QString& id)
{
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

} // namespace

void DesktopEntryMatcher::SetEntries(const QList<BundleInfo>& entries, Reader reader)
{
    mEntries = entries;
    mReader = std::move(reader);
    mByPath.clear();
    mPrograms.clear();
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        mByPath.insert(QFileInfo(mEntries.at(i).Path).canonicalFilePath(), i);
        mPrograms.append(RealProgram(mEntries.at(i).Executable));
    }
}

std::optional<BundleInfo> DesktopEntryMatcher::Match(const ProcessMatchFacts& process, Rule* rule) const
{
    const auto matched = [&](Rule which, const BundleInfo& info) {
        if (rule) {
            *rule = which;
        }
        return std::optional<BundleInfo>(info);
    };
    if (rule) {
        *rule = Rule::None;
    }
    // A child of a launched application inherits the variable but not the
    // pid it names.
    const bool launchedHere = !process.LaunchedPid || process.LaunchedPid->trimmed().toLongLong() == process.Pid;
    if (process.LaunchedFile && !process.LaunchedFile->isEmpty() && launchedHere) {
        const QString path = QFile::decodeName(*process.LaunchedFile);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const auto found = mByPath.constFind(canonical);
        if (found != mByPath.constEnd()) {
            return matched(Rule::Launched, mEntries.at(*found));
        }
        if (mReader && !canonical.isEmpty()) {
            const BundleInfo info = mReader(canonical);
            if (info.IsBundle) {
                return matched(Rule::Launched, info);
            }
        }
    }
    const QStringList classes{process.WindowClass, process.WindowInstance};
    for (const QString& windowClass : classes) {
        if (windowClass.isEmpty()) {
            continue;
        }
        for (const BundleInfo& entry : mEntries) {
            if (!entry.StartupWMClass.isEmpty() && entry.StartupWMClass == windowClass) {
                return matched(Rule::StartupWMClass, entry);
            }
        }
    }
    for (const QString& windowClass : classes) {
        if (windowClass.isEmpty()) {
            continue;
        }
        for (const BundleInfo& entry : mEntries) {
            if (StripDesktop(entry.Identifier).compare(windowClass, Qt::CaseInsensitive) == 0) {
                return matched(Rule::DesktopId, entry);
            }
        }
    }
    const QString program = QFileInfo(process.Executable).canonicalFilePath();
    if (!program.isEmpty()) {
        for (qsizetype i = 0; i < mEntries.size(); ++i) {
            if (mPrograms.at(i) == program) {
                return matched(Rule::Executable, mEntries.at(i));
            }
        }
    }
    return std::nullopt;
}

} // namespace Platform::Linux
