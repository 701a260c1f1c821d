#pragma once

// The status menu lives with its subsystem.
#include "statusmenu/StatusMenuItem.h"
