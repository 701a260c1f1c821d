/*
 * Starts a desktop entry as a process of its own. Start reads the entry, has Arguments turn its
 * Exec value into words, puts a terminal in front when the entry asks for one, and hands words,
 * environment and working folder to GLib's spawn. The process id that the environment must carry
 * is unknown before the fork, so the parent reserves room for it and the new process writes it
 * there before running the program.
 */
#include "platform/linux/DesktopEntryLaunch.h"

#include "platform/linux/DesktopEntryExec.h"
#include "platform/linux/DesktopEntryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

#include <unistd.h>

namespace Platform::Linux::DesktopEntryLaunch {

namespace {

// Reserves 20 characters for the id. The largest 64-bit id has 19 digits, so the digits and their
// terminator fit in place without allocating.
const char kLaunchPidPlaceholder[] = "XXXXXXXXXXXXXXXXXXXX";

// Filled in the new process before it runs the program: only plain memory
// writes, as nothing else is safe between fork and exec.
void WriteLaunchPid(gpointer data)
{
    char* field = static_cast<char*>(data);
    char digits[24];
    int count = 0;
    // Digits come out lowest first, so 4071 is stored as 1, 7, 0, 4 and the second loop writes it
    // in reverse.
    for (long pid = long(getpid()); pid > 0 && count < 20; pid /= 10) {
        digits[count++] = char('0' + pid % 10);
    }
    for (int i = 0; i < count; ++i) {
        field[i] = digits[count - 1 - i];
    }
    field[count] = '\0';
}

QString TerminalProgram()
{
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return QString();
}

} // namespace

bool Arguments(const DesktopEntryFile& entry, QStringList& arguments)
{
    arguments.clear();
    const QString exec = entry.Text("Exec");
    // Field codes are filled in before the line is split, as quoted words of
    // their own, so a name with spaces stays one argument.
    QString filled;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A '%' that ends the line has no code after it and is copied as it is.
        if (c != u'%' || i + 1 >= exec.size()) {
            filled.append(c);
            continue;
        }
        const QChar code = exec.at(++i);
        switch (code.unicode()) {
        case u'%':
            // Kept doubled because SplitArguments halves it later: "100%%" passes through here
            // unchanged and ends as "100%".
            filled.append(QStringLiteral("%%"));
            break;
        case u'i': {
            const QString icon = entry.Text("Icon");
            if (!icon.isEmpty()) {
                // Gives two words, the option and the icon name; without an icon it gives none.
                filled.append(QStringLiteral("--icon ") + DesktopEntryExec::QuoteArgument(icon));
            }
            break;
        }
        case u'c':
            // Quoting also doubles any '%' in the name, so the later split gives the name back and
            // does not take it for a field code.
            filled.append(DesktopEntryExec::QuoteArgument(entry.LocalizedText("Name")));
            break;
        case u'k':
            filled.append(DesktopEntryExec::QuoteArgument(entry.Path()));
            break;
        default:
            break; // files and addresses: none are passed; retired codes
        }
    }
    return DesktopEntryExec::SplitArguments(filled, arguments) && !arguments.isEmpty();
}

qint64 Start(const QString& entryPath, QString& error)
{
    const DesktopEntryFile entry = DesktopEntryFile::Read(entryPath);
    QStringList arguments;
    if (entry.Result() == DesktopEntryFile::State::ProgramMissing) {
        error = QStringLiteral("The program of this desktop entry is not installed.");
        return 0;
    }
    // An entry can be an Application through DBusActivatable alone; with no Exec value Arguments
    // returns false and nothing is started.
    if (entry.Result() != DesktopEntryFile::State::Application || !Arguments(entry, arguments)) {
        error = QStringLiteral("The desktop entry could not be read.");
        return 0;
    }
    if (entry.Flag("Terminal")) {
        const QString terminal = TerminalProgram();
        if (terminal.isEmpty()) {
            error = QStringLiteral("No terminal is installed to run this program in.");
            return 0;
        }
        arguments = QStringList{terminal, QStringLiteral("-e")} + arguments;
    }

    // These byte arrays own the text that argv points into, so they must outlive the spawn call.
    // The list is filled completely before the first pointer is taken.
    std::vector<QByteArray> words;
    for (const QString& argument : std::as_const(arguments)) {
        words.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    char** environment = g_get_environ();
    environment = g_environ_setenv(environment, "GIO_LAUNCHED_DESKTOP_FILE", QFile::encodeName(entryPath).constData(),
                                   TRUE);
    environment = g_environ_setenv(environment, "GIO_LAUNCHED_DESKTOP_FILE_PID", kLaunchPidPlaceholder, TRUE);
    // Points into the environment block itself, so it is taken after the last change to the block.
    // The new process writes to its own copy of this memory; the parent's placeholder stays as it
    // is.
    char* pidField = const_cast<char*>(g_environ_getenv(environment, "GIO_LAUNCHED_DESKTOP_FILE_PID"));

    QByteArray folder = QFile::encodeName(entry.Text("Path"));
    if (!folder.isEmpty() && !QFileInfo(QString::fromUtf8(folder)).isDir()) {
        // A Path that is no folder is ignored, and the program starts in this process's current
        // folder.
        folder.clear();
    }
    GPid pid = 0;
    GError* failure = nullptr;
    // Without DO_NOT_REAP_CHILD the program runs below a short-lived
    // intermediate process, so nothing is left to reap here.
    const gboolean started = g_spawn_async(folder.isEmpty() ? nullptr : folder.constData(), argv.data(), environment,
                                           G_SPAWN_SEARCH_PATH, &WriteLaunchPid, pidField, &pid, &failure);
    // Freed only after the spawn call, as pidField points into it.
    g_strfreev(environment);
    if (!started) {
        error = failure ? QString::fromUtf8(failure->message) : QStringLiteral("The program could not be started.");
        if (failure) {
            g_error_free(failure);
        }
        return 0;
    }
    return qint64(pid);
}

} // namespace Platform::Linux::DesktopEntryLaunch
