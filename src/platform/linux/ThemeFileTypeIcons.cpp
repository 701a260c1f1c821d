/*
 * Finds icons by name in the desktop's icon theme, falling back to the document icon when the
 * theme has none for an extension.
 */
#include "platform/linux/ThemeFileTypeIcons.h"

#include <QMimeDatabase>

namespace Platform::Linux {

QIcon ThemeFileTypeIcons::FolderIcon()
{
    return QIcon::fromTheme(QStringLiteral("folder"));
}

QIcon ThemeFileTypeIcons::DocumentIcon()
{
    return QIcon::fromTheme(QStringLiteral("text-x-generic"));
}

QIcon ThemeFileTypeIcons::IconForExtension(const QString& extension)
{
    // "pdf" is asked as "x.pdf": the name alone decides, and every type it could mean is tried.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + extension);
    for (const QMimeType& type : types) {
        for (const QString& name : {type.iconName(), type.genericIconName()}) {
            if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
                return QIcon::fromTheme(name);
            }
        }
    }
    return DocumentIcon();
}

} // namespace Platform::Linux
