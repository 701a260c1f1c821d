#pragma once

#include "catalog/ApplicationEntry.h"

#include <QAction>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

// One item of the status menu: the command word it runs and the entry the
// command acts on, with the pieces of its decorated title. Choosing it only
// queues the command; nothing runs while the menu is open.
class TrayMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TrayMenuItem(const QString& title, QObject* parent = nullptr);

    QString CommandToken;
    ApplicationEntryRef TargetApplication;
    // The title shows the warning badges of the entry's application.
    bool ShowResourceBadges = false;

    // The decorated title: the caption's colour (invalid: the menu's own),
    // the hidden marker and the badges drawn after it, and the title with its
    // state words for assistive technology.
    QColor TitleColour;
    QPixmap HiddenTitleImage;
    QList<QPixmap> ResourceTitleImages;
    QString AccessibleTitle;

    bool IsDecorated() const { return !HiddenTitleImage.isNull() || !ResourceTitleImages.isEmpty(); }
    // Logical width the decorations take after the caption.
    double DecorationWidth(double thinSpace) const;
    void ClearDecorations();

private:
    void Chosen();
};
