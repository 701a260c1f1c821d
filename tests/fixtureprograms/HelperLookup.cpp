// Finds a helper program the way the installed program does, from its own
// folder, and starts it: prints the path found and the helper's exit code.
// HelperLookup <helper name> [helper arguments...]
#include "platform/HelperProgramPath.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: HelperLookup <helper name> [arguments...]\n");
        return 2;
    }
    const QString path = HelperProgramPath::Of(arguments.at(1));
    std::printf("%s\n", qPrintable(path));
    QProcess helper;
    helper.start(path, arguments.mid(2));
    if (!helper.waitForStarted(10000) || !helper.waitForFinished(30000)) {
        std::printf("not started: %s\n", qPrintable(helper.errorString()));
        return 1;
    }
    std::printf("exit %d\n", helper.exitCode());
    return 0;
}
