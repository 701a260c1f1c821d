#pragma once

#include <QString>

#include <functional>

// What the Preferences window needs of the application object's login-item
// controller, installed by the application when it is made. Until then the
// login item reads as unavailable and cannot be changed. Main thread only.
namespace PreferencesServices {

struct LoginItemHandlers {
    std::function<bool(bool enabled)> SetEnabled;
    std::function<qint64()> ReadStatus;
    std::function<QString(qint64 status)> StatusText;
    std::function<void()> OpenSystemSettings;
};

void InstallLoginItem(LoginItemHandlers handlers);

bool SetLoginItemEnabled(bool enabled);
qint64 ReadLoginItemStatus();
QString LoginItemStatusText(qint64 status);
void OpenLoginItemSettings();

} // namespace PreferencesServices
