#include "app/CoreWhiteLabel.h"

namespace CoreWhiteLabel {

void ShowPreferencesWindow() {}

} // namespace CoreWhiteLabel
