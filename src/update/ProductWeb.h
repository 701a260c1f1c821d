#pragma once

#include <QDateTime>
#include <QString>

#include <QList>
#include <QPointer>

class WebNotices;
class SoftwareUpdatePane;

// The product's web services: update-check address, web notices, update
// progress, the maker's other applications and the version history. Until
// the software update and web notices arrive, nothing here goes online.
// Main thread only.
namespace ProductWeb {

// The host of the maker's web site.
QString MakerWebSiteHost();

// The one web-notice checker; null until start-up creates it.
WebNotices* xWebNoticeChecker();
// Takes ownership; the previous checker is deleted.
void SetxWebNoticeChecker(WebNotices* checker);

// Records a web-notice check unless there is no checker, it is busy or the
// machine is offline.
void CheckForWebNotices();
// When the last web-notice check was made; null before the first.
QDateTime LastWebNoticeCheck();

// The address of the update check: the feed with the product, its version,
// the platform and the system version as query values.
QString UpdateCheckURL();

// The live Updates panes, oldest first, held weakly: a closed settings
// window frees its pane even while a check runs.
const QList<QPointer<SoftwareUpdatePane>>& xUpdateGUIs();
// Run by each pane as it is made and as it goes.
void RegisterUpdateGUI(SoftwareUpdatePane* pane);
void UnregisterUpdateGUI(SoftwareUpdatePane* pane);

// Passes one progress report to every live Updates pane, newest first,
// dropping the dead entries it meets. With checking false the panes show the
// stored outcome instead of the message.
void SoftwareUpdateProgress(int value, int maximum, bool checking, const QString& message);

// Shows a new value of the periodic-check setting in the Updates pane of the
// first open Preferences window; stores nothing itself.
void SoftwareUpdateRefreshAutoCheckGUI(bool value);

// The product's start-up hook: builds the submenu of the maker's other
// applications.
void StartupExtras();

// Fills Help > Brenvik Apps with the maker's installed applications; with
// none, hides it and the divider above it.
void CreateBusinessMenu();

// Shows the version history page shipped with the program in the one
// version-history window, or tells the user that the page is missing.
void ShowReleaseNotes();

} // namespace ProductWeb
