/*
 * Returns copies of the two home access values kept in GlobalMethods::Detail, changing neither.
 */
#include "files/GlobalMethodsHomeTesting.h"

#include "files/GlobalMethodsHomeState.h"

namespace GlobalMethodsHomeTesting {

QString AccessedPath()
{
    return GlobalMethods::Detail::gHomeURL;
}

bool AccessIsOn()
{
    return GlobalMethods::Detail::gHomeWasAccessed;
}

} // namespace GlobalMethodsHomeTesting
