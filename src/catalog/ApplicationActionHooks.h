#pragma once

#include <QString>

#include <functional>

// The clock the tests move in place of the system's; empty in the program.
namespace ApplicationCatalog::Detail {
std::function<double()>& Clock();
} // namespace ApplicationCatalog::Detail
