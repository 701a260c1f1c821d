#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>

class SoftwareUpdatePane;
class WebNotices;

namespace CoreWhiteLabelTesting {
// Deletes the checker and forgets the checks, as at program start.
void Reset();
// The one web-notice checker; null until start-up creates it.
WebNotices* WebNoticeChecker();
// When the last web-notice check was made; null before the first.
QDateTime LastWebNoticeCheck();
// The Updates panes registered for progress reports, oldest first.
const QList<QPointer<SoftwareUpdatePane>>& UpdateGUIs();
} // namespace CoreWhiteLabelTesting
