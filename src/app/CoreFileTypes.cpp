#include "app/CoreFileTypes.h"

namespace {

std::shared_ptr<const FileType> gEveryFile;
QList<std::shared_ptr<const FileType>> gAllFileTypes;

} // namespace

namespace CoreFileTypes {

void Initialize()
{
    auto type = std::make_shared<FileType>();
    type->Name = QStringLiteral("All Files");
    type->Extensions = QStringLiteral(".*");
    type->UniformTypeIdentifier = QStringLiteral("public.item");
    gEveryFile = type;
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

namespace CoreFileTypesTesting {

void Reset()
{
    gEveryFile.reset();
    gAllFileTypes.clear();
}

} // namespace CoreFileTypesTesting
