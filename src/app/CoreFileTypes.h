#pragma once

#include "files/FileType.h"

#include <QList>

#include <memory>

// The program's file types: one, "All Files", which the open and save panels
// and the Applications window's drops use to accept any file. Main thread
// only.
namespace CoreFileTypes {

// Builds the "All Files" type; runs once, before the event loop.
void Initialize();

// The "All Files" type, the same object on every call; null before
// Initialize.
std::shared_ptr<const FileType> EveryFile();

// Every type of the set.
QList<std::shared_ptr<const FileType>> pAllFileTypes();

} // namespace CoreFileTypes
