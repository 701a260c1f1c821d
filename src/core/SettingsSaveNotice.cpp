/*
 * Turns a run of disk-full save failures into at most one message. One flag records that the run
 * was reported, the other holds messages back; a failure sets the first and queues the text on the
 * application's event loop, and a success clears it. Neither flag is locked.
 */
#include "core/SettingsSaveNotice.h"

#include "core/UserMessage.h"
#include "platform/ProductIdentity.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Whether the user was told of the current run of failures.
bool gTold = false;
bool gWithheld = false;

QString CouldNotSaveForSpace()
{
    return ProductIdentity::Name() + QStringLiteral(" could not save your settings because the disk is full");
}

} // namespace

namespace SettingsSaveNotice {

QString DiskFullText()
{
    return CouldNotSaveForSpace() + QStringLiteral("; it will try again at your next change.");
}

QString DiskFullSentence()
{
    return CouldNotSaveForSpace() + QLatin1Char('.');
}

void SaveFailedForSpace()
{
    if (gTold) {
        return;
    }
    // Set before the checks below, so a failure while withheld, or without an application object,
    // still uses up the run's one message.
    gTold = true;
    QCoreApplication* application = QCoreApplication::instance();
    if (gWithheld || !application) {
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [] {
            if (!gWithheld) {
                UserMessage::Show(DiskFullText());
            }
        },
        Qt::QueuedConnection);
}

void SaveSucceeded()
{
    gTold = false;
}

void Withhold(bool withheld)
{
    gWithheld = withheld;
}

} // namespace SettingsSaveNotice
