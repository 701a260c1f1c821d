#include "update/CoreBasicUIServicesTesting.h"

#include "update/CoreBasicUIServices.h"
#include "update/LegacyUpdateEngine.h"

namespace CoreBasicUIServicesTesting {

void Reset()
{
    CoreBasicUI::SetxUpdateChecker(nullptr);
}

} // namespace CoreBasicUIServicesTesting
