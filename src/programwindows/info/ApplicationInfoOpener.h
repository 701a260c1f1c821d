#pragma once

#include <memory>

class ApplicationEntry;
class ProcessEntry;

// Shows the Info window for an application or a process: the open one is
// pointed at it and brought to the front, else a new one opens. Nothing
// happens before start-up has completed, for nil, or for a separator, folder
// or file entry. The program's windows and menus call these.
namespace ApplicationInfoOpener {

void ShowApplicationInfo(const std::shared_ptr<ApplicationEntry>& entry);
// A process of a known running application shows that application.
void ShowProcessInfo(const std::shared_ptr<ProcessEntry>& entry);

} // namespace ApplicationInfoOpener
