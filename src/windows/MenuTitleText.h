#pragma once

#include <QString>

// Menu item and submenu captions from outside names (applications, files,
// folders): shortened in the middle to a width of about 80 characters of the
// menu font, so one long name cannot make a menu as wide as the screen, and
// with "&" doubled so it shows as itself.
namespace MenuTitleText {

inline constexpr int kMaxAverageCharacters = 80;

QString ForMenu(const QString& title);

} // namespace MenuTitleText
