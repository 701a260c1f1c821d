#pragma once

// Qt's own messages (warnings of the toolkit, the platform plugin, D-Bus)
// go on to the handler before, so stderr shows what it showed, and also to
// the debug log, as stderr shows them. Qt's logging rules filter them first.
namespace QtMessageLog {

// Once, with the application object made; a second call does nothing.
void Install();

} // namespace QtMessageLog
