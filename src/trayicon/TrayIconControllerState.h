#pragma once

#include "trayicon/TrayIconChoice.h"
#include "trayicon/TrayIconImage.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// The module state of TrayIconController, shared by its source files.
namespace TrayIconController::Detail {

struct State {
    bool Loaded = false;
    TrayIconChoiceRef Selected;
    TrayIconImageRef CurrentImage;
    // None until the first preview; a kept null picture means "no preview".
    std::optional<QHash<QString, QImage>> Thumbnails;
    QStringList ThumbnailOrder;
    QString Status;
    QString LastError;
    bool Choosing = false;
    bool Saving = false;
    bool RollbackFailed = false;
    double CurrentPoints = 0;
    double CurrentWidthLimit = 0;
};

State& S();

// The status sentence of a selected icon that cannot be drawn here.
QString SavedIconUnavailable();
// The title of the panel that chooses a custom picture.
QString ChooserTitle();

// The record's key and the program's own domain as the store names it.
QString Key();
QString Domain();

} // namespace TrayIconController::Detail
