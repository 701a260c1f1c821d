#pragma once

// Every helper on file items, by concern.
#include "files/FileItemDialogs.h"
#include "files/FileItemEncoding.h"
#include "files/FileItemNames.h"
#include "files/FileItemPaths.h"
#include "files/FileItemSave.h"
#include "files/FileItemTexts.h"
