/*
 * Links a running process to the desktop entry it belongs to. SetEntries resolves the paths of all
 * entries and fills four tables whose values are positions in the stored list, so list and tables
 * are replaced together. Match tries its rules in a fixed order and returns a copy of the first
 * hit. Only the launch rule reaches beyond the tables, by letting the reader parse an entry that
 * is not in them.
 */
#include "platform/linux/DesktopEntryMatcher.h"

#include "platform/linux/ProgramLookup.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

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
    // Only the file name counts, so /bin/sh and /usr/bin/sh are both launchers.
    return launchers.contains(QFileInfo(program).fileName());
}

QString StripDesktop(const QString& id)
{
    // 8 is the length of ".desktop": "org.gnome.Maps.desktop" becomes "org.gnome.Maps".
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

void KeepFirst(QHash<QString, qsizetype>& table, const QString& key, qsizetype index)
{
    // Empty keys stay out, or entries without a StartupWMClass would compete for one slot. For a
    // key used twice the earlier entry wins, so the order of the list passed in is an order of
    // preference.
    if (!key.isEmpty() && !table.contains(key)) {
        table.insert(key, index);
    }
}

} // namespace

void DesktopEntryMatcher::SetEntries(const QList<BundleInfo>& entries, Reader reader)
{
    mEntries = entries;
    mReader = std::move(reader);
    mByPath.clear();
    mByWindowClass.clear();
    mByDesktopId.clear();
    mByProgram.clear();
    ProgramLookup programs;
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        const BundleInfo& entry = mEntries.at(i);
        const QString file = QFileInfo(entry.Path).canonicalFilePath();
        if (!file.isEmpty()) {
            mByPath.insert(file, i);
        }
        KeepFirst(mByWindowClass, entry.StartupWMClass, i);
        KeepFirst(mByDesktopId, StripDesktop(entry.Identifier).toCaseFolded(), i);
        // Entries that start a launcher (a shell, an interpreter) match no program.
        const QString found = programs.Find(entry.Executable);
        // The launcher test looks at the path found, while the key is the real file, because Match
        // looks up the process's executable with its links resolved.
        if (!found.isEmpty() && !IsLauncher(found)) {
            KeepFirst(mByProgram, programs.RealFile(entry.Executable), i);
        }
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
            // An entry the reader does not accept as an application is no match; the window rules
            // below still get their turn.
            if (info.IsBundle) {
                return matched(Rule::Launched, info);
            }
        }
    }
    // The class goes before the instance, and both are tried against StartupWMClass before either
    // is tried as a desktop id.
    const QStringList classes{process.WindowClass, process.WindowInstance};
    for (const QString& windowClass : classes) {
        // An empty name is treated as not found without a look-up.
        const auto found = windowClass.isEmpty() ? mByWindowClass.constEnd() : mByWindowClass.constFind(windowClass);
        if (found != mByWindowClass.constEnd()) {
            return matched(Rule::StartupWMClass, mEntries.at(*found));
        }
    }
    for (const QString& windowClass : classes) {
        const auto found = windowClass.isEmpty() ? mByDesktopId.constEnd()
                                                 : mByDesktopId.constFind(windowClass.toCaseFolded());
        if (found != mByDesktopId.constEnd()) {
            return matched(Rule::DesktopId, mEntries.at(*found));
        }
    }
    // Empty when the executable is unknown or its file is gone, in which case no entry matches.
    const QString program = QFileInfo(process.Executable).canonicalFilePath();
    const auto found = program.isEmpty() ? mByProgram.constEnd() : mByProgram.constFind(program);
    if (found != mByProgram.constEnd()) {
        return matched(Rule::Executable, mEntries.at(*found));
    }
    return std::nullopt;
}

} // namespace Platform::Linux
