/*
 * Empties both file-type globals; a shared pointer handed out earlier keeps its type alive.
 */
#include "app/CoreFileTypesTesting.h"

#include "app/CoreFileTypesState.h"

namespace CoreFileTypesTesting {

void Reset()
{
    CoreFileTypes::Detail::gEveryFile.reset();
    CoreFileTypes::Detail::gAllFileTypes.clear();
}

} // namespace CoreFileTypesTesting
