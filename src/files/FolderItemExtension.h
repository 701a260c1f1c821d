#pragma once

// Every helper on file items, by concern.
#include "files/FolderItemDialogs.h"
#include "files/FolderItemEncoding.h"
#include "files/FolderItemNames.h"
#include "files/FolderItemPaths.h"
#include "files/FolderItemSave.h"
#include "files/FolderItemTexts.h"
