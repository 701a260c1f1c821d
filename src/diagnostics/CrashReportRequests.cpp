/*
 * Creates the one signal object on first use.
 */
#include "diagnostics/CrashReportRequests.h"

CrashReportRequests& CrashReportRequests::Instance()
{
    static CrashReportRequests requests;
    return requests;
}
