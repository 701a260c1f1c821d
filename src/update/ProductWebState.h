#pragma once

#include <QDateTime>

namespace ProductWeb::Detail {
// When the web notices were last checked; invalid before the first check.
extern QDateTime gLastWebNoticeCheck;
} // namespace ProductWeb::Detail
