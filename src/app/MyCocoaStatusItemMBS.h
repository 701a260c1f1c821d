#pragma once

// The status item lives with the status menu.
#include "statusmenu/MyCocoaStatusItemMBS.h"
