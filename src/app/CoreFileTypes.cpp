/*
 * Builds the program's file types and hands them out from two shared globals, which stay empty
 * until Initialize has run.
 */
#include "app/CoreFileTypes.h"

#include "app/CoreFileTypesState.h"

namespace CoreFileTypes {

namespace Detail {

std::shared_ptr<const FileType> gEveryFile;
QList<std::shared_ptr<const FileType>> gAllFileTypes;

} // namespace Detail

using namespace Detail;

void Initialize()
{
    auto type = std::make_shared<FileType>();
    type->Name = QStringLiteral("All Files");
    type->Extensions = QStringLiteral(".*");
    type->UniformTypeIdentifier = QStringLiteral("public.item");
    gEveryFile = type;
    // This appends, so a second run would list the type twice and replace the object EveryFile has
    // handed out.
    gAllFileTypes.append(gEveryFile);
}

std::shared_ptr<const FileType> EveryFile()
{
    return gEveryFile;
}

QList<std::shared_ptr<const FileType>> pAllFileTypes()
{
    return gAllFileTypes;
}

} // namespace CoreFileTypes
