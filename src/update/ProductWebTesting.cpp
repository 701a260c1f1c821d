/*
 * Puts the web-notice state back to its start: no checker, no check time.
 */
#include "update/ProductWebTesting.h"

#include "update/ProductWeb.h"
#include "update/ProductWebState.h"

namespace ProductWebTesting {

void Reset()
{
    ProductWeb::SetxWebNoticeChecker(nullptr);
    ProductWeb::Detail::gLastWebNoticeCheck = QDateTime();
}

} // namespace ProductWebTesting
