/*
 * Checks how a running process is matched to a desktop entry, and how the facts about processes
 * are read from /proc. The matcher tests use made-up process facts and entries, so they depend on
 * no running program; each case expects both the entry found and the rule that found it. The rules
 * run from the strongest evidence to the weakest: the launch recorded for the process, the window
 * class, the desktop id, then the executable. The last test reads a prepared stat file and then
 * the test process itself.
 */
#include "platform/linux/DesktopEntryMatcher.h"
#include "platform/linux/ProcProcessFacts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Platform::BundleInfo;
using Platform::Linux::DesktopEntryMatcher;
using Platform::Linux::ProcessMatchFacts;
using Rule = DesktopEntryMatcher::Rule;

// Fills in the entry directly instead of reading a file, so the path need not exist. An empty
// program or window class leaves that rule nothing to match.
BundleInfo Entry(const QString& path, const QString& id, const QString& program, const QString& wmClass = {})
{
    BundleInfo info;
    info.IsBundle = true;
    info.Path = path;
    info.Identifier = id;
    info.Executable = program;
    info.StartupWMClass = wmClass;
    return info;
}

TEST(DesktopEntryMatcher, RulesApplyInOrder)
{
    QTemporaryDir folder;
    const QString launched = QDir(folder.path()).filePath(QStringLiteral("launched.desktop"));
    // The files stay empty because their content is not read: the launched entry comes from the
    // list, and the outside one from the function given with it.
    QFile(launched).open(QIODevice::WriteOnly);
    const QString outside = QDir(folder.path()).filePath(QStringLiteral("outside.desktop"));
    QFile(outside).open(QIODevice::WriteOnly);
    DesktopEntryMatcher matcher;
    matcher.SetEntries({Entry(launched, QStringLiteral("launched.desktop"), QStringLiteral("true")),
                        Entry(QStringLiteral("/a/editor.desktop"), QStringLiteral("org.example.Editor.desktop"),
                              QStringLiteral("true"), QStringLiteral("EditorWindow")),
                        Entry(QStringLiteral("/a/python-app.desktop"), QStringLiteral("python-app.desktop"),
                              QStringLiteral("python3")),
                        Entry(QStringLiteral("/a/shell.desktop"), QStringLiteral("shell.desktop"),
                              QStringLiteral("/bin/sh")),
                        Entry(QStringLiteral("/a/cat.desktop"), QStringLiteral("cat.desktop"), QStringLiteral("cat"))},
                       [&](const QString& path) {
                           // Stands in for reading an entry that is not in the list. It knows one
                           // path and answers any other with a blank BundleInfo.
                           return path == outside ? Entry(outside, QStringLiteral("outside.desktop"), QString())
                                                  : BundleInfo();
                       });
    // Resolved to the real file, as /bin may itself be a link and a process's executable is known
    // by its real path.
    const QString cat = QFileInfo(QStringLiteral("/bin/cat")).canonicalFilePath();
    const QString python = QFileInfo(QStringLiteral("/usr/bin/python3")).canonicalFilePath();
    struct Case {
        const char* what;
        // The values are the pid, the launching entry's path, the pid recorded with it, the
        // window's instance and class names, and the executable. A launch counts if the recorded
        // pid is the process's own or is absent. Pid 8 with a recorded "7" has merely inherited
        // its parent's environment, so its window class decides instead.
        ProcessMatchFacts process;
        Rule rule;
        const char* id;
    };
    // clang-format off
    const Case cases[] = {
        {"launched from its entry", {7, launched.toUtf8(), QByteArray("7"), {}, QStringLiteral("EditorWindow"), cat},
         Rule::Launched, "launched.desktop"},
        {"launched from an entry elsewhere", {7, outside.toUtf8(), std::nullopt, {}, {}, {}}, Rule::Launched,
         "outside.desktop"},
        {"a child of a launch", {8, launched.toUtf8(), QByteArray("7"), {}, QStringLiteral("EditorWindow"), cat},
         Rule::StartupWMClass, "org.example.Editor.desktop"},
        {"the window class's instance", {8, std::nullopt, std::nullopt, QStringLiteral("EditorWindow"), QStringLiteral("x"), {}},
         Rule::StartupWMClass, "org.example.Editor.desktop"},
        {"the desktop id in other letters", {9, std::nullopt, std::nullopt, {}, QStringLiteral("ORG.EXAMPLE.EDITOR"), cat},
         Rule::DesktopId, "org.example.Editor.desktop"},
        {"the program", {10, std::nullopt, std::nullopt, {}, QStringLiteral("Unknown"), cat}, Rule::Executable, "cat.desktop"},
        {"an interpreter says nothing", {11, std::nullopt, std::nullopt, {}, {}, python}, Rule::None, ""},
        {"nothing known", {12, std::nullopt, std::nullopt, {}, {}, {}}, Rule::None, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at None and is checked even without a match, so a failed search must not leave
        // another rule behind.
        Rule rule = Rule::None;
        const std::optional<BundleInfo> found = matcher.Match(c.process, &rule);
        EXPECT_EQ(rule, c.rule);
        // No match is compared as an empty string, which is why those rows have an empty id.
        EXPECT_EQ(found ? found->Identifier : QString(), QString::fromLatin1(c.id));
    }
}

// Entries come in precedence order: where two share a window class, a
// desktop id in other letters or a program, the first one is the match.
TEST(DesktopEntryMatcher, TheFirstEntryOfAKeyWins)
{
    DesktopEntryMatcher matcher;
    // The shared keys are written differently on purpose: "cat" and "/bin/cat" are the same
    // program, and Tool.desktop and tool.desktop differ only in case. No reading function is
    // given, so a launch path outside the list has nothing to supply its entry.
    matcher.SetEntries(
        {Entry(QStringLiteral("/a/first.desktop"), QStringLiteral("first.desktop"), QStringLiteral("cat"),
               QStringLiteral("Shared")),
         Entry(QStringLiteral("/a/second.desktop"), QStringLiteral("second.desktop"), QStringLiteral("/bin/cat"),
               QStringLiteral("Shared")),
         Entry(QStringLiteral("/a/tool.desktop"), QStringLiteral("Tool.desktop"), QStringLiteral("true")),
         Entry(QStringLiteral("/b/tool.desktop"), QStringLiteral("tool.desktop"), QStringLiteral("true"))},
        {});
    const QString cat = QFileInfo(QStringLiteral("/bin/cat")).canonicalFilePath();
    const struct {
        const char* what;
        ProcessMatchFacts process;
        Rule rule;
        // Compares paths here, since the two tool entries have nearly the same identifier.
        const char* path;
    } cases[] = {
        {"window class",
         {1, std::nullopt, std::nullopt, {}, QStringLiteral("Shared"), {}},
         Rule::StartupWMClass,
         "/a/first.desktop"},
        {"desktop id",
         {2, std::nullopt, std::nullopt, {}, QStringLiteral("TOOL"), {}},
         Rule::DesktopId,
         "/a/tool.desktop"},
        {"program",
         {3, std::nullopt, std::nullopt, {}, QStringLiteral("Other"), cat},
         Rule::Executable,
         "/a/first.desktop"},
        {"a launched file that is not there",
         {4, QByteArray("/nowhere/x.desktop"), std::nullopt, {}, {}, {}},
         Rule::None,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rule rule = Rule::None;
        const std::optional<BundleInfo> found = matcher.Match(c.process, &rule);
        EXPECT_EQ(rule, c.rule);
        EXPECT_EQ(found ? found->Path : QString(), QString::fromLatin1(c.path));
    }
}

TEST(ProcProcessFacts, ReadsTheStatLineWhateverTheName)
{
    QTemporaryDir proc;
    QDir(proc.path()).mkpath(QStringLiteral("42"));
    QFile stat(proc.path() + QStringLiteral("/42/stat"));
    ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
    // The name holds spaces and parentheses, so fields can be counted only after the last closing
    // one. From there come the state S, the parent 17 and, as field 22 of the whole line, the
    // start ticks 12345. Splitting the line at spaces from the front would shift them all.
    stat.write("42 (my (odd) name) S 17 42 42 0 -1 4194304 1 0 0 0 0 0 0 0 20 0 1 0 12345 1000 100 0\n");
    stat.close();
    QFile boot(proc.path() + QStringLiteral("/stat"));
    ASSERT_TRUE(boot.open(QIODevice::WriteOnly));
    boot.write("cpu 1 2 3\nbtime 1700000000\n");
    boot.close();

    const auto parsed = Platform::Linux::ProcProcessFacts::ReadStat(42, proc.path());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ParentPid, 17);
    EXPECT_EQ(parsed->StartTicks, 12345u);
    // A process without a folder gives no value, rather than facts filled with zeros.
    EXPECT_FALSE(Platform::Linux::ProcProcessFacts::ReadStat(43, proc.path()).has_value());

    // This very process: it started before now, and runs this program.
    const qint64 self = QCoreApplication::applicationPid();
    const auto started = Platform::Linux::ProcProcessFacts::StartTime(self);
    ASSERT_TRUE(started.has_value());
    // The current time is cut to whole seconds while the start time may have a fraction. A start
    // at 100.7 checked at 100.9 would compare 100.7 with 100, hence the extra second.
    EXPECT_LE(*started, double(QDateTime::currentSecsSinceEpoch()) + 1);
    EXPECT_EQ(QFileInfo(Platform::Linux::ProcProcessFacts::Executable(self)).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_TRUE(Platform::Linux::ProcProcessFacts::UserProcesses().contains(self));
    qputenv("VANTREL_MATCHER_PROBE", "x"); // set after start: not in the start environment
    EXPECT_FALSE(Platform::Linux::ProcProcessFacts::EnvironmentValue(self, "VANTREL_MATCHER_PROBE").has_value());
    // Shows that the lookup does find variables the process was started with, so the empty answer
    // above means something.
    EXPECT_TRUE(Platform::Linux::ProcProcessFacts::EnvironmentValue(self, "PATH").has_value());
}

} // namespace
