#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace SystemQueries::Detail {

// Built at the first font query and kept for the run (main thread only).
extern std::unique_ptr<QHash<QString, bool>> gInstalledFonts;

} // namespace SystemQueries::Detail
