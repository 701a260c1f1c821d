/*
 * Supplies the wording of the debug settings pane, one accessor per label or help text. Each
 * accessor passes a key and its English text to a shared helper, which asks Qt for a translation
 * on every call. Nothing is cached, so a translator installed later takes effect at the next call.
 */
#include "programwindows/preferences/ccDebugSettings.h"

#include <QCoreApplication>

namespace {

// The platform's lookup of a translated text: the key is the class and the
// accessor's name; without a translation the English text stands.
QString DebugPaneText(const char* key, const char* text, const QString& language)
{
    // Callers may pass a language, but the installed translators alone decide the result.
    Q_UNUSED(language);
    // The key goes in as Qt's disambiguation, so two accessors with equal English text can still
    // be translated differently. The English text is itself part of the lookup: rewording it
    // detaches existing translations, and the new English is then returned as it is.
    return QCoreApplication::translate("ccDebugSettings", text, key);
}

} // namespace

QString ccDebugSettings::kGUI_General(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_General", "General", language);
}

QString ccDebugSettings::kGUI_AppStore(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_AppStore", "Rating", language);
}

QString ccDebugSettings::kGUI_Errors(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_Errors", "Errors", language);
}

QString ccDebugSettings::kGUI_Debugging(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_Debugging", "Debugging", language);
}

QString ccDebugSettings::kGUI_Web(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_Web", "Web", language);
}

QString ccDebugSettings::kGUI_LiveSearch(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_LiveSearch", "Live search", language);
}

QString ccDebugSettings::kGUI_DoNotAskRateAgain(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_DoNotAskRateAgain", "Do not ask to rate product again", language);
}

QString ccDebugSettings::kGUI_DoNotAskRateAgainHelp(const QString& language)
{
    // The adjacent literals join into one string before the lookup, so the space that ends the
    // first piece is needed between "time" and "passes".
    return DebugPaneText("ccDebugSettings.kGUI_DoNotAskRateAgainHelp",
                         "Will no longer ask the user to rate the product after a period of time "
                         "passes.",
                         language);
}

QString ccDebugSettings::kGUI_UserHasRatedAppStore(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_UserHasRatedAppStore", "User has rated this product", language);
}

QString ccDebugSettings::kGUI_UserHasRatedAppStoreHelp(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_UserHasRatedAppStoreHelp",
                         "If the user has clicked the button to rate this product. Enabling this "
                         "feature will prevent the prompt from being shown again.",
                         language);
}

QString ccDebugSettings::kGUI_DebuggingMode(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_DebuggingMode", "Debugging mode", language);
}

QString ccDebugSettings::kGUI_DebuggingModeHelp(const QString& language)
{
    // Translated as one text; a translation has to cover all of its sentences together.
    return DebugPaneText("ccDebugSettings.kGUI_DebuggingModeHelp",
                         "May require a restart. Will show more errors and log more detail to the system log and "
                         "show this panel in Preferences. Additionally, a Debug menu might be shown.",
                         language);
}

QString ccDebugSettings::kGUI_EnableProxies(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_EnableProxies", "Enable proxy support for web requests", language);
}

QString ccDebugSettings::kGUI_Address(const QString& language)
{
    // The colon belongs to the translated text, so a caller that adds its own would show two.
    return DebugPaneText("ccDebugSettings.kGUI_Address", "Address:", language);
}

QString ccDebugSettings::kGUI_Port(const QString& language)
{
    return DebugPaneText("ccDebugSettings.kGUI_Port", "Port:", language);
}
