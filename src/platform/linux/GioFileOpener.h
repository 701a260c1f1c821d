#pragma once

#include "platform/FileOpener.h"

namespace Platform::Linux {

// The default application for the item's type, as GIO reads it from the
// user's mimeapps.list and the installed desktop entries; no shell.
class GioFileOpener final : public FileOpener {
public:
    bool OpenWithDefault(const QUrl& address) override;
};

} // namespace Platform::Linux
