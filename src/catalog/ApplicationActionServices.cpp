/*
 * Supplies the actions with their clock, the menu state and the message box, so that they need not
 * reach for these services themselves.
 */
#include "catalog/ApplicationCatalogActions.h"

#include "catalog/ApplicationActionHooks.h"
#include "core/AppRequests.h"
#include "core/UserMessage.h"

#include <chrono>

namespace ApplicationCatalog {

namespace Detail {

std::function<double()>& Clock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace Detail

double ActionSeconds()
{
    // An installed clock replaces the steady one entirely, so deadlines and the times compared
    // with them must come from the same source.
    if (Detail::Clock()) {
        return Detail::Clock()();
    }
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count())
           / 1000000.0;
}

bool MenuIsTracking()
{
    return AppRequests::MenuIsOpen();
}

void ShowActionMessage(const QString& sentence)
{
    UserMessage::Show(sentence);
}

} // namespace ApplicationCatalog
