#pragma once

#include "platform/FileTypeIcons.h"

#include <QPixmap>
#include <QStringList>

namespace Platform::Sim {

// A plain icon for the folder, the document and every extension, unless told
// that the desktop has none; records the extensions asked for.
class SimFileTypeIcons final : public FileTypeIcons {
public:
    QIcon FolderIcon() override { return mHasIcons ? Plain(Qt::blue) : QIcon(); }
    QIcon DocumentIcon() override { return mHasIcons ? Plain(Qt::gray) : QIcon(); }
    QIcon IconForExtension(const QString& extension) override
    {
        mAsked.append(extension);
        return mHasIcons ? Plain(Qt::green) : QIcon();
    }

    void SetHasIcons(bool hasIcons) { mHasIcons = hasIcons; }
    const QStringList& AskedExtensions() const { return mAsked; }

private:
    static QIcon Plain(Qt::GlobalColor colour)
    {
        QPixmap square(16, 16);
        square.fill(colour);
        return QIcon(square);
    }

    bool mHasIcons = true;
    QStringList mAsked;
};

} // namespace Platform::Sim
