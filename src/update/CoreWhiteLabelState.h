#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>

class SoftwareUpdatePane;

namespace CoreWhiteLabel::Detail {
// When the web notices were last checked; invalid before the first check.
extern QDateTime gLastWebNoticeCheck;
// The live Updates panes, oldest first, held weakly: a closed settings
// window frees its pane even while a check runs.
extern QList<QPointer<SoftwareUpdatePane>> gUpdateGUIs;
} // namespace CoreWhiteLabel::Detail
