#pragma once

#include <QString>

#include <functional>

// Stand-ins the tests put in place of the clock, the message box and the
// status menu's tracking state; all empty in the program.
namespace ApplicationCatalog::Detail {
std::function<double()>& Clock();
std::function<void(const QString&)>& MessageHook();
std::function<bool()>& TrackingProbe();
} // namespace ApplicationCatalog::Detail
