#pragma once

#include <QDateTime>
#include <QString>

class WebNotices;

// The product's web services: update-check address, web notices, update
// progress, the maker's other applications and the version history. Until
// the software update and web notices arrive, nothing here goes online.
// Main thread only.
namespace CoreWhiteLabel {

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

// Passes an update-check progress report to the open update panes.
// Stand-in: there are no update panes yet; the report is dropped.
void SoftwareUpdateProgress(int value, int maximum, bool inProgress, const QString& text);

// The product's start-up hook: builds the submenu of the maker's other
// applications.
void StartupExtras();

// Fills Help > Brenvik Apps with the maker's installed applications; with
// none, hides it and the divider above it.
void CreateBusinessMenu();

// Shows the version history. Stand-in: shows nothing yet.
void ShowReleaseNotes();

} // namespace CoreWhiteLabel
