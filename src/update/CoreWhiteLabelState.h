#pragma once

#include <QDateTime>

namespace CoreWhiteLabel::Detail {
// When the web notices were last checked; invalid before the first check.
extern QDateTime gLastWebNoticeCheck;
} // namespace CoreWhiteLabel::Detail
