#include "update/CoreBasicUIServicesTesting.h"

#include "update/CoreBasicUIServices.h"
#include "update/LegacyUpdateEngine.h"

#include <QCoreApplication>

namespace CoreBasicUIServicesTesting {

void Reset()
{
    CoreBasicUI::SetxUpdateChecker(nullptr);
}

LegacyUpdateEngine* UpdateChecker()
{
    // SetxUpdateChecker gives the checker to the application object.
    return QCoreApplication::instance()->findChild<LegacyUpdateEngine*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace CoreBasicUIServicesTesting
