#include "update/UpdateReleaseNotesPage.h"

namespace {

// The maker's feed wraps its notes in a "releasenotes" block holding a table
// (a heading row, then label and description cells) and optional
// "requirements" and "upgradenote" blocks.
const char* const kReleaseNotesStyle =
    ".releasenotes{box-sizing:border-box;margin:16px 0;padding:0;width:100%;border:none;border-radius:12px;"
    "overflow:hidden;background:#f9f9f9;box-shadow:0 4px 8px rgba(0, 0, 0, 0.1);}"
    ".releasenotes table{border-collapse:collapse;width:100%;margin:0;padding:0;box-sizing:border-box;}"
    ".releasenotes td,.releasenotes th{font-family:'Roboto', Arial, sans-serif;font-size:0.875rem;color:#333;"
    "vertical-align:middle;padding:12px;text-align:left;white-space:normal;}"
    ".releasenotes table tr:first-of-type td{background:#cc0000;color:#fff !important;font-weight:bold;"
    "text-align:center;font-size:1.25rem;}"
    ".releasenotes tr:nth-child(odd){background:#f7f7f7;}"
    ".releasenotes tr:nth-child(even){background:#fff;}"
    ".releasenotes tr:hover{background:#ffe6e6;transition:background 0.3s;}"
    ".releasenotes td:first-child:not([colspan=\"2\"]){font-weight:600;text-align:right;white-space:nowrap;"
    "color:#666;}"
    ".releasenotes td:not(:first-child){white-space:normal;text-align:left;}"
    ".releasenotes tr:first-child td:first-child{border-top-left-radius:12px;}"
    ".releasenotes tr:first-child td:last-child{border-top-right-radius:12px;}"
    ".releasenotes tr:last-child td:first-child{border-bottom-left-radius:12px;}"
    ".releasenotes tr:last-child td:last-child{border-bottom-right-radius:12px;}"
    "@media (max-width:600px){.releasenotes,.releasenotes td{font-size:0.8rem;padding:8px;}"
    ".releasenotes table tr:first-of-type td{font-size:0.9rem;}}"
    ".releasenotes .requirements{font-size:1rem;background:#222;color:#fff;padding:16px;line-height:1.5;"
    "font-weight:400;text-align:left;box-shadow:0 4px 8px rgba(0, 0, 0, 0.2);}"
    ".releasenotes .upgradenote{font-size:1rem;background:#888888;color:#fff;padding:16px;line-height:1.5;"
    "font-weight:400;text-align:left;box-shadow:0 4px 8px rgba(0, 0, 0, 0.2);border-bottom-left-radius:8px;"
    "border-bottom-right-radius:8px;}";

} // namespace

namespace UpdateReleaseNotesPage {

QString Build(const QString& releaseNotes)
{
    return QStringLiteral("<html><head><title>Update Available</title>"
                          "<style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;margin:10px;}")
           + QString::fromLatin1(kReleaseNotesStyle) + QStringLiteral("</style></head><body bgcolor='#FFFFFF'>")
           + releaseNotes + QStringLiteral("</body></html>");
}

} // namespace UpdateReleaseNotesPage
