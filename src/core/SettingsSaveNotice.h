#pragma once

#include <QString>

// Tells the user when the settings could not be saved because the disk is
// full: once for a run of such failures, again only after a save succeeded in
// between. The settings stay in memory and every later change saves them all;
// a quit the user asks for asks before they are lost.
namespace SettingsSaveNotice {

// The one sentence the user reads.
QString DiskFullText();
// Its first part, for a caller that goes on in its own words.
QString DiskFullSentence();

// A save of the program's settings failed for lack of space. The message is
// shown from the event loop, after the save returned, so showing it never
// runs inside a save.
void SaveFailedForSpace();

// A save of the program's settings succeeded: the next failure tells again.
void SaveSucceeded();

// While withheld, no message is shown, not even one that already waits for
// the event loop: the caller of the save (the quit) asks the user itself. A
// failure meanwhile counts as told.
void Withhold(bool withheld);

} // namespace SettingsSaveNotice
