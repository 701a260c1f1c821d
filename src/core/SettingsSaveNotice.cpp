#include "core/SettingsSaveNotice.h"

#include "core/UserMessage.h"
#include "platform/ProductIdentity.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Whether the user was told of the current run of failures.
bool gTold = false;

} // namespace

namespace SettingsSaveNotice {

QString DiskFullText()
{
    return ProductIdentity::Name()
           + QStringLiteral(
               " could not save your settings because the disk is full; it will try again at your next change.");
}

void SaveFailedForSpace()
{
    if (gTold) {
        return;
    }
    gTold = true;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        return;
    }
    QMetaObject::invokeMethod(
        application, [] { UserMessage::Show(DiskFullText()); }, Qt::QueuedConnection);
}

void SaveSucceeded()
{
    gTold = false;
}

} // namespace SettingsSaveNotice
