#pragma once

#include <QString>

// The page the update-available window shows: the feed's release-notes HTML,
// its tables given row classes and its long words break opportunities,
// inside a small document with the maker's release-notes style sheet.
namespace UpdateReleaseNotesPage {

QString Build(const QString& releaseNotes);

} // namespace UpdateReleaseNotesPage
