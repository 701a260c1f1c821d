#pragma once

#include "platform/FileDialogs.h"

class QFileDialog;

namespace Platform::Linux {

// Qt's own file dialog, so that every setting of a request can be honoured
// whatever the desktop's portal offers.
class QtFileDialogs final : public FileDialogs {
public:
    QStringList RunOpenPanel(const OpenPanelRequest& request) override;
    QString RunSavePanel(const SavePanelRequest& request) override;

    static void ConfigureOpenDialog(QFileDialog& dialog, const OpenPanelRequest& request);
    static void ConfigureSaveDialog(QFileDialog& dialog, const SavePanelRequest& request);
};

} // namespace Platform::Linux
