/*
 * Turns facts about the shown application or process into button states, captions and command
 * words, without touching a window or a process itself. The button lists and the command table
 * share the same identifiers, so a new button needs a row in the table or its command comes out
 * empty.
 */
#include "programwindows/info/ApplicationInfoActions.h"

namespace ApplicationInfoActions {

QList<Button> ApplicationButtons(const ApplicationFacts& facts)
{
    const bool quittable = facts.CanManage && facts.HasInstance && !facts.InstanceIsFileManager;
    // Open is also enabled for a manageable instance whose reference is missing, while Reveal
    // needs the reference. The refusal is passed along even when Sample is enabled.
    return {
        {QStringLiteral("btnOpen"), facts.Available || facts.CanManage, QString()},
        {QStringLiteral("btnReveal"), facts.Available, QString()},
        {QStringLiteral("btnVisibility"), facts.CanManage, QString()},
        {QStringLiteral("btnQuit"), quittable, QString()},
        {QStringLiteral("btnForceQuit"), quittable, QString()},
        {QStringLiteral("btnSample"), facts.CanManage && facts.CanSample && !facts.SampleRunning, facts.SampleRefusal},
    };
}

QList<Button> ProcessButtons(bool hasProcess, const std::function<bool(const QString&)>& allows,
                             const std::function<QString(const QString&)>& refuses, bool canSample, bool sampleRunning)
{
    // The tests run from left to right, so an empty function is never called, which would throw.
    const auto allowed = [&](const char* word) { return hasProcess && allows && allows(QLatin1String(word)); };
    // Asked whether or not the command is allowed, so an enabled button can carry a sentence too.
    const auto refusal = [&](const char* word) {
        return hasProcess && refuses ? refuses(QLatin1String(word)) : QString();
    };
    // Sample follows canSample and sampleRunning alone and does not consult allows.
    return {
        {QStringLiteral("btnReveal"), allowed("reveal"), QString()},
        {QStringLiteral("btnCopyPID"), allowed("copypid"), QString()},
        {QStringLiteral("btnQuit"), allowed("quit"), refusal("quit")},
        {QStringLiteral("btnForceQuit"), allowed("forcequit"), refusal("forcequit")},
        {QStringLiteral("btnSample"), hasProcess && canSample && !sampleRunning, refusal("sample")},
    };
}

Visibility VisibilityFor(bool hidden)
{
    if (hidden) {
        return {QStringLiteral("Show"), QStringLiteral("view-visible")};
    }
    return {QStringLiteral("Hide"), QStringLiteral("view-hidden")};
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
        // Case is ignored: "BTNQUIT" gives "quit" as well.
        if (identifier.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0) {
            return QLatin1String(pair[1]);
        }
    }
    return QString();
}

} // namespace ApplicationInfoActions
