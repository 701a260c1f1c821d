#include "app/App.h"

#include <QLocale>

// Kept in a file of its own: the compiler's date and time change the file's
// object at every build of it, and nothing else should rebuild with it.
QDateTime App::BuildDateTime() const
{
    const QString stamp = QStringLiteral(__DATE__ " " __TIME__).simplified();
    const QDateTime built = QLocale::c().toDateTime(stamp, QStringLiteral("MMM d yyyy hh:mm:ss"));
    return built.isValid() ? built : QDateTime();
}
