#include "app/AppHooks.h"

#include "app/App.h"
#include "app/LocalPreferences.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/buttons/UtilityButtonBar.h"
#include "core/AppRequests.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "diagnostics/wndDebugLog.h"
#include "foundation/ProjectPictures.h"
#include "foundation/UserMessage.h"
#include "platform/DebugLogSink.h"
#include "windows/messages/PlainMessageBox.h"

namespace AppHooks {

void Install()
{
    Platform::SetDebugLogSink(&CoreBasicUI::DebugLogBVK);
    UserMessage::InstallPresenter(&PlainMessageBox::Show);
    CoreBasicUI::SetDebugLogViewer(&wndDebugLog::AddToOpen);
    ApplicationIconCanvas::SetPictureSource([] { return std::make_pair(picAppIcon(), picAppIcon2x()); });
    UtilityButtonBar::SetGripPictureSource(
        [] { return std::make_pair(picBorderlessResizer(), picBorderlessResizer2x()); });
    CorePreferences::InstallLocalPreferenceHooks({
        .SetupLocalDefaults = LocalPreferences::SetupLocalDefaults,
        .LoadLocalPreferences = LocalPreferences::LoadLocalPreferences,
        .SaveLocalPreferences = LocalPreferences::SaveLocalPreferences,
    });
    AppRequests::Install({
        .ShowWelcome =
            [] {
                if (App* app = App::Instance()) {
                    app->ShowWelcome();
                }
            },
        .Quit =
            [](int exitCode) {
                if (App* app = App::Instance()) {
                    app->Quit(exitCode);
                }
            },
    });
}

} // namespace AppHooks
