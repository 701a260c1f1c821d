#include "update/UpdateReleaseNotesPage.h"

#include "update/OutsideHtml.h"

namespace {

// The maker's feed wraps its notes in a "releasenotes" block holding a table
// (a heading row, then label and description cells) and optional
// "requirements" and "upgradenote" blocks. The viewer understands no
// structural pseudo-classes (it would apply such a rule to every row), so
// the rows and label cells are selected by the classes the page gives them.
const char* const kReleaseNotesStyle =
    ".releasenotes{margin:16px 0;padding:0;width:100%;border:none;background:#f9f9f9;}"
    ".releasenotes table{border-collapse:collapse;width:100%;margin:0;padding:0;}"
    ".releasenotes td,.releasenotes th{font-family:'Roboto', Arial, sans-serif;font-size:0.875rem;color:#333;"
    "vertical-align:middle;padding:12px;text-align:left;white-space:normal;}"
    ".releasenotes tr.heading td{background:#cc0000;color:#fff !important;font-weight:bold;text-align:center;"
    "font-size:1.25rem;}"
    ".releasenotes tr.odd td{background:#f7f7f7;}"
    ".releasenotes tr.even td{background:#fff;}"
    ".releasenotes td.label{font-weight:600;text-align:right;white-space:nowrap;color:#666;}"
    ".releasenotes .requirements{font-size:1rem;background:#222;color:#fff;padding:16px;line-height:1.5;"
    "font-weight:400;text-align:left;}"
    ".releasenotes .upgradenote{font-size:1rem;background:#888888;color:#fff;padding:16px;line-height:1.5;"
    "font-weight:400;text-align:left;}";

} // namespace

namespace UpdateReleaseNotesPage {

QString Build(const QString& releaseNotes)
{
    return QStringLiteral("<html><head><title>Update Available</title>"
                          "<style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;margin:10px;}")
           + QString::fromLatin1(kReleaseNotesStyle) + QStringLiteral("</style></head><body bgcolor='#FFFFFF'>")
           + OutsideHtml::WithBreakOpportunities(OutsideHtml::WithTableClasses(releaseNotes))
           + QStringLiteral("</body></html>");
}

} // namespace UpdateReleaseNotesPage
