/*
 * Holds the steps around the program's run: answering the command line, early start-up and the
 * final exit. AnswerCommandLine either gives an exit code or nothing, which means that start-up
 * should go on. EarlyStartup sets the look first, then the file types, then prepares the
 * application object and gives it its menu handlers. FinishRun turns the run's result into the way
 * the process ends.
 */
#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "controls/ReadableIndicatorStyle.h"
#include "core/DebugLog.h"
#include "foundation/LetGoWorkers.h"
#include "foundation/NilObjectException.h"
#include "foundation/ReadablePalette.h"
#include "platform/CrashExit.h"
#include "statusmenu/StatusMenuItem.h"
#include "trayicon/TrayIconController.h"

#include "VantrelVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

namespace {

// What Qt's application object reads from the command line itself, so that
// "vantrel -platform offscreen" or "-style fusion" still reach it.
void AddToolkitOptions(QCommandLineParser& parser)
{
    // clang-format off
    static const char* const withValue[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "style", "stylesheet",
        "visual", "ncols", "cmap", "qmljsdebugger",
    };
    // These take no value, so the word after one of them is read as an argument of its own.
    static const char* const plain[] = {
        "reverse", "testability", "nograb", "dograb", "sync", "widgetcount",
    };
    // clang-format on
    for (const char* name : withValue) {
        // Naming a value makes the parser take the next word with the option. Without it,
        // "offscreen" in "-platform offscreen" would count as a positional argument and be refused
        // with code 2.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : plain) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString UsageText(const QString& program)
{
    return QStringLiteral("Usage: %1 [option]\n"
                          "Puts your applications, running programs and folders in one tray menu.\n"
                          "Started again while it runs, it brings the running copy forward.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Show this text and exit.\n"
                          "  -v, --version  Show the version and exit.\n")
        .arg(program);
}

} // namespace

namespace ProgramEntry {

// Gives 2 for a command line it cannot accept, 0 after printing help or version, and no value when
// the program should start. Errors are tested first, so "--help" beside an unknown option still
// gives 2; help wins over version when both are set. Text goes only to the streams passed in,
// errors to err and answers to out.
std::optional<int> AnswerCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // Qt's own options come with one dash ("-platform xcb"), so words after
    // one dash are whole names, as they are for the toolkit.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    AddToolkitOptions(parser);
    // Only the last part of the path is shown, so "/usr/bin/vantrel" becomes "vantrel"; the fixed
    // name serves an empty argument list.
    const QString program = arguments.isEmpty() ? QStringLiteral("vantrel") : arguments.first().section(u'/', -1);
    // parse only reports failure, whereas the parser's process would print and end the program by
    // itself.
    if (!parser.parse(arguments)) {
        err << program << QStringLiteral(": ") << parser.errorText()
            << QStringLiteral(" Run \"%1 --help\" for the options it takes.\n").arg(program);
        err.flush();
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << program
            << QStringLiteral(": it takes no file or other argument, and was given \"%1\". Run \"%2 --help\" for "
                              "the options it takes.\n")
                   .arg(parser.positionalArguments().first(), program);
        err.flush();
        return 2;
    }
    if (parser.isSet(help)) {
        out << UsageText(program);
        out.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        out << QStringLiteral("Vantrel %1\n").arg(QString::fromUtf8(VantrelVersion::kFull));
        out.flush();
        return 0;
    }
    return std::nullopt;
}

// Reads argv directly, in the encoding of the user's locale, and so does not depend on an
// application object.
std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return AnswerCommandLine(arguments, out, err);
}

// Order matters beyond the style and palette: NewAppInstance comes before the handlers are added
// and throws if there is no application object. QApplication takes ownership of the new style.
void EarlyStartup()
{
    // The desktop's style, with check boxes and radio buttons a dark window
    // does not swallow; set first, as a new style resets the palette.
    QApplication::setStyle(new ReadableIndicatorStyle());
    // The desktop's colours, with every text made readable on its ground.
    ReadablePalette::Follow();
    // The tray icon's default picture, drawn while start-up goes on.
    TrayIconController::PrepareDefaultImage(StatusMenuItem::kIconPoints);
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void InitFileTypes()
{
    CoreFileTypes::Initialize();
}

void NewAppInstance()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    app->SetBuildVersionData();
}

// Links each command to a method of App through one table; a command without a row gets no handler
// here. Each method's bool is passed back as the handler's result.
void ApplicationAddMenuHandlers()
{
    App* app = App::Instance();
    if (!app) {
        throw NilObjectException();
    }
    const struct {
        MenuCommand Command;
        bool (App::*Handler)();
    } handlers[] = {
        {.Command = MenuCommand::EditPreferences, .Handler = &App::EditPreferences_Action},
        {.Command = MenuCommand::HelpAbout, .Handler = &App::HelpAbout_Action},
        {.Command = MenuCommand::HelpCheckforUpdates, .Handler = &App::HelpCheckforUpdates_Action},
        {.Command = MenuCommand::HelpHelp, .Handler = &App::HelpHelp_Action},
        {.Command = MenuCommand::WindowBringAlltoFront, .Handler = &App::WindowBringAlltoFront_Action},
        {.Command = MenuCommand::HelpReportaBug, .Handler = &App::HelpReportaBug_Action},
        {.Command = MenuCommand::HelpReleaseNotes, .Handler = &App::HelpReleaseNotes_Action},
        {.Command = MenuCommand::Quit, .Handler = &App::Quit_Action},
        {.Command = MenuCommand::HelpDebugLog, .Handler = &App::HelpDebugLog_Action},
        {.Command = MenuCommand::WindowShowProcesses, .Handler = &App::WindowShowProcesses_Action},
        {.Command = MenuCommand::WindowShowMenuItems, .Handler = &App::WindowShowMenuItems_Action},
        {.Command = MenuCommand::FileImportConfiguration, .Handler = &App::FileImportConfiguration_Action},
    };
    for (const auto& row : handlers) {
        // The handler is copied because the lambda is stored beyond this call, while the table is
        // a local array that ends with it.
        const auto handler = row.Handler;
        app->AddMenuHandler(row.Command, [app, handler] { return (app->*handler)(); });
    }
}

// With no worker left, the code simply goes back to the caller. Otherwise the log line has to be
// written before ExitNow, which is asked to end the process with the same code.
int FinishRun(int code)
{
    if (LetGoWorkers::Count() > 0) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel is exiting with a worker still running."));
        Platform::Crash().ExitNow(code);
    }
    return code;
}

} // namespace ProgramEntry
