/*
 * Supplies the pane's captions and help texts. Each accessor hands a key and an English text to
 * one helper, which asks Qt for the translation at every call and keeps nothing. CreateControls
 * reads the texts once, so a translator has to be installed before the pane is constructed to show
 * in its controls.
 */
#include "programwindows/preferences/DebugSettingsPane.h"

#include <QCoreApplication>

namespace {

// The platform's lookup of a translated text: the key is the class and the
// accessor's name; without a translation the English text stands.
QString DebugPaneText(const char* key, const char* text, const QString& language)
{
    Q_UNUSED(language);
    // The key goes in as Qt's disambiguation, so a translation is matched by context, English text
    // and key together. Rewording the English text or changing a key therefore drops the
    // translation until the catalogue is changed too.
    return QCoreApplication::translate("DebugSettingsPane", text, key);
}

} // namespace

QString DebugSettingsPane::kGUI_General(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_General", "General", language);
}

QString DebugSettingsPane::kGUI_Rating(const QString& language)
{
    // This key differs from the accessor's name. Translations are matched by the key, so aligning
    // the two would lose any stored under it.
    return DebugPaneText("DebugSettingsPane.kGUI_AppStore", "Rating", language);
}

QString DebugSettingsPane::kGUI_Errors(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_Errors", "Errors", language);
}

QString DebugSettingsPane::kGUI_Debugging(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_Debugging", "Debugging", language);
}

QString DebugSettingsPane::kGUI_Web(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_Web", "Web", language);
}

QString DebugSettingsPane::kGUI_LiveSearch(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_LiveSearch", "Live search", language);
}

QString DebugSettingsPane::kGUI_DoNotAskRateAgain(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_DoNotAskRateAgain", "Do not ask to rate product again", language);
}

QString DebugSettingsPane::kGUI_DoNotAskRateAgainHelp(const QString& language)
{
    // The adjacent literals join into one string before the lookup, so the space closing the first
    // piece is part of the text to match.
    return DebugPaneText("DebugSettingsPane.kGUI_DoNotAskRateAgainHelp",
                         "Will no longer ask the user to rate the product after a period of time "
                         "passes.",
                         language);
}

QString DebugSettingsPane::kGUI_UserHasRated(const QString& language)
{
    // Here and in the help below, the key has a longer ending than the accessor's name; keep it
    // for the same reason as the Rating key.
    return DebugPaneText("DebugSettingsPane.kGUI_UserHasRatedAppStore", "User has rated this product", language);
}

QString DebugSettingsPane::kGUI_UserHasRatedHelp(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_UserHasRatedAppStoreHelp",
                         "If the user has clicked the button to rate this product. Enabling this "
                         "feature will prevent the prompt from being shown again.",
                         language);
}

QString DebugSettingsPane::kGUI_DebuggingMode(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_DebuggingMode", "Debugging mode", language);
}

QString DebugSettingsPane::kGUI_DebuggingModeHelp(const QString& language)
{
    // The longest help text here: CreateControls gives it a row of 42 instead of 28, and the row
    // grows if a translation needs more.
    return DebugPaneText("DebugSettingsPane.kGUI_DebuggingModeHelp",
                         "May require a restart. Will show more errors and log more detail to the system log and "
                         "show this panel in Preferences. Additionally, a Debug menu might be shown.",
                         language);
}

QString DebugSettingsPane::kGUI_EnableProxies(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_EnableProxies", "Enable proxy support for web requests", language);
}

QString DebugSettingsPane::kGUI_Address(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_Address", "Address:", language);
}

QString DebugSettingsPane::kGUI_Port(const QString& language)
{
    return DebugPaneText("DebugSettingsPane.kGUI_Port", "Port:", language);
}
