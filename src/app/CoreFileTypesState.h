/*
 * Declares the file-type globals apart from the public header, so the test reset can reach them.
 */
#pragma once

#include "files/FileType.h"

#include <QList>

#include <memory>

namespace CoreFileTypes::Detail {

extern std::shared_ptr<const FileType> gEveryFile;
extern QList<std::shared_ptr<const FileType>> gAllFileTypes;

} // namespace CoreFileTypes::Detail
