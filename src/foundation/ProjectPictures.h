#pragma once

#include <QImage>
#include <QString>

// The program's own pictures, one accessor each, opened by file name from
// the program's resources on first use and kept for the rest of the run. An
// accessor gives a null image while its file cannot be opened, and tries the
// file again at its next call. Images come as stored: the "2x" accessors give
// twice the pixels of their partner. Main thread only.

QImage picMenuIconApp64px();
QImage picAppIcon();
QImage picAppIcon2x();
QImage picAppIcon128px();
QImage picAppIcon128px2x();
QImage picValidYes();
QImage picValidYes2x();
QImage picValidNo();
QImage picValidNo2x();
QImage picReportReceived128px();
QImage picReportReceived128px2x();
QImage picBugReporterContactUs64px();
QImage picBugReporterContactUs64px2x();
QImage picBugReporterSendLogs64px();
QImage picBugReporterSendLogs64px2x();
QImage picBugReporterCrashed64px();
QImage picBugReporterCrashed64px2x();
QImage picReportABug();
QImage picReportABug2x();
QImage imgDarkCheckboxCheckedNormal();
QImage imgDarkCheckboxCheckedNormal2x();
QImage imgDarkCheckboxUnCheckedNormal();
QImage imgDarkCheckboxUnCheckedNormal2x();
QImage picFlatCheckboxOn();
QImage picFlatCheckboxOn2x();
QImage picFlatCheckboxOff();
QImage picFlatCheckboxOff2x();
QImage picBorderlessResizer();
QImage picBorderlessResizer2x();
QImage picToolbarExportModern();
QImage picToolbarExportModern2x();
QImage picToolbarDeleteModern();
QImage picToolbarDeleteModern2x();
QImage picToolbarGeneralModern();
QImage picToolbarGeneralModern2x();
QImage picToolbarSoftwareUpdateModern();
QImage picToolbarSoftwareUpdateModern2x();
QImage picToolbarDebugModern();
QImage picToolbarDebugModern2x();

namespace ProjectPictures {

// Makes the pictures compiled into the program readable under ":/". The
// resource lives in a static library, so nothing registers it unless asked.
void InitResources();

// Opens a picture file of the program's resources by name; a null image when
// it is missing or is no picture.
QImage OpenResourcePicture(const QString& fileName);

} // namespace ProjectPictures
