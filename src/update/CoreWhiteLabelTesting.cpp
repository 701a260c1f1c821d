#include "update/CoreWhiteLabelTesting.h"

#include "update/CoreWhiteLabelState.h"
#include "update/CoreWhiteLabelWeb.h"

namespace CoreWhiteLabelTesting {

void Reset()
{
    CoreWhiteLabel::SetxWebNoticeChecker(nullptr);
    CoreWhiteLabel::Detail::gLastWebNoticeCheck = QDateTime();
}

} // namespace CoreWhiteLabelTesting
