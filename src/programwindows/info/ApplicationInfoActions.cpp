#include "programwindows/info/ApplicationInfoActions.h"

namespace ApplicationInfoActions {

QList<Button> ApplicationButtons(const ApplicationFacts& facts)
{
    const bool quittable = facts.CanManage && facts.HasInstance && !facts.InstanceIsFileManager;
    return {
        {QStringLiteral("btnOpen"), facts.Available || facts.CanManage},
        {QStringLiteral("btnReveal"), facts.Available},
        {QStringLiteral("btnVisibility"), facts.CanManage},
        {QStringLiteral("btnQuit"), quittable},
        {QStringLiteral("btnForceQuit"), quittable},
        {QStringLiteral("btnSample"), facts.CanManage && facts.CanSample && !facts.SampleRunning},
    };
}

QList<Button> ProcessButtons(bool hasProcess, const std::function<bool(const QString&)>& allows, bool canSample,
                             bool sampleRunning)
{
    const auto allowed = [&](const char* word) { return hasProcess && allows && allows(QLatin1String(word)); };
    return {
        {QStringLiteral("btnReveal"), allowed("reveal")},
        {QStringLiteral("btnCopyPID"), allowed("copypid")},
        {QStringLiteral("btnQuit"), allowed("quit")},
        {QStringLiteral("btnForceQuit"), allowed("forcequit")},
        {QStringLiteral("btnSample"), hasProcess && canSample && !sampleRunning},
    };
}

Visibility VisibilityFor(bool hidden)
{
    if (hidden) {
        return {QStringLiteral("Show"), QStringLiteral("eye")};
    }
    return {QStringLiteral("Hide"), QStringLiteral("eye.slash")};
}

QString CommandFor(const QString& identifier)
{
    // clang-format off
    static const char* const kCommands[][2] = {
        {"btnOpen", "open"},   {"btnReveal", "reveal"},     {"btnVisibility", "visibility"},
        {"btnQuit", "quit"},   {"btnSample", "sample"},     {"btnCopyPID", "copypid"},
        {"btnForceQuit", "forcequit"},
    };
    // clang-format on
    for (const auto& pair : kCommands) {
        if (identifier.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0) {
            return QLatin1String(pair[1]);
        }
    }
    return QString();
}

} // namespace ApplicationInfoActions
