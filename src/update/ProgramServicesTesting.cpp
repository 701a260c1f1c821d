/*
 * Deletes the update checker, so xUpdateChecker gives null until another is set.
 */
#include "update/ProgramServicesTesting.h"

#include "update/LegacyUpdateEngine.h"
#include "update/ProgramServices.h"

namespace ProgramServicesTesting {

void Reset()
{
    ProgramServices::SetxUpdateChecker(nullptr);
}

} // namespace ProgramServicesTesting
