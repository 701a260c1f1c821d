#include "catalog/ApplicationCatalogActions.h"

#include "catalog/ApplicationCatalog.h"
#include "core/DebugLog.h"

namespace ApplicationCatalog {

// Stand-in until the application actions arrive: every action fails with
// one sentence, so no caller takes it for done.
void PerformAction(const QString& action, const std::shared_ptr<ApplicationEntry>& entry, bool confirmed)
{
    SetLastError(QString());
    if (!entry) {
        return;
    }
    SetLastError(QStringLiteral("This application action is not available yet."));
    CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel: ") + LastError());
}

} // namespace ApplicationCatalog
