#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSizeF>

#include <memory>

// A rendered tray icon: its pixels, the size in points it is shown at
// (the pixels may be denser), and whether it is a template, whose alpha is
// a mask drawn in the colour of the text around it. Trays draw pictures as
// they are, so templates are tinted before they are shown.
class TrayIconImage {
public:
    TrayIconImage(const QImage& pixels, const QSizeF& points, bool isTemplate);

    const QImage& Pixels() const { return mPixels; }
    QSizeF Points() const { return mPoints; }
    void SetPoints(const QSizeF& points) { mPoints = points; }
    bool IsTemplate() const { return mTemplate; }
    void SetTemplate(bool isTemplate) { mTemplate = isTemplate; }

    // The picture at scale pixels per point, its sides rounded up; a
    // template comes tinted.
    QImage Rendered(qreal scale, const QColor& tint) const;
    // The icon for the tray, at one and two pixels per point.
    QIcon TrayIcon(const QColor& tint) const;

    // A copy of the pixels in the tint, kept where they are drawn.
    static QImage Tinted(const QImage& pixels, const QColor& tint);

private:
    QImage mPixels;
    QSizeF mPoints;
    bool mTemplate;
};

using TrayIconImageRef = std::shared_ptr<TrayIconImage>;
