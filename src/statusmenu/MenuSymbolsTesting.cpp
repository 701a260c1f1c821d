/*
 * Reaches into the menu symbols' shared state to swap the source of warning flags and count the
 * cached badges.
 */
#include "statusmenu/MenuSymbolsTesting.h"

#include "statusmenu/MenuSymbolsState.h"

namespace MenuSymbolsTesting {

void SetWarningFlagsSource(std::function<qint64(const ApplicationEntry&)> source)
{
    MenuSymbols::Detail::FlagsSource() = std::move(source);
}

int BadgeCacheCount()
{
    return int(MenuSymbols::Detail::Badges().size());
}

} // namespace MenuSymbolsTesting
