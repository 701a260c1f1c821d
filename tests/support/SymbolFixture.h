#pragma once

// Icon themes for symbol tests: none at all, as under a bare X server, or a
// small one made in a temporary folder. The earlier theme settings and
// palette come back when the guard ends.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

namespace TestSupport {

// The colour of the most opaque pixel: the ink a symbol is drawn in.
inline QColor InkColour(const QImage& image)
{
    QColor ink(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > ink.alpha()) {
                ink = pixel;
            }
        }
    }
    return ink;
}

class IconThemeGuard {
public:
    IconThemeGuard()
        : mTheme(QIcon::themeName())
        , mFallback(QIcon::fallbackThemeName())
        , mSearchPaths(QIcon::themeSearchPaths())
        , mPalette(QGuiApplication::palette())
    {
        QIcon::setThemeName(QStringLiteral("vantrel-test-no-theme"));
        QIcon::setFallbackThemeName(QStringLiteral("vantrel-test-no-theme"));
    }
    ~IconThemeGuard()
    {
        QIcon::setThemeSearchPaths(mSearchPaths);
        QIcon::setThemeName(mTheme);
        QIcon::setFallbackThemeName(mFallback);
        QGuiApplication::setPalette(mPalette);
    }
    IconThemeGuard(const IconThemeGuard&) = delete;
    IconThemeGuard& operator=(const IconThemeGuard&) = delete;

    // Makes a theme of 16-pixel icons in one colour each and selects it.
    bool UseTheme(const QList<std::pair<QString, QColor>>& icons)
    {
        const QString root = mFolder.path() + QStringLiteral("/vantrel-test-theme");
        if (!QDir().mkpath(root + QStringLiteral("/16x16/actions"))) {
            return false;
        }
        QFile index(root + QStringLiteral("/index.theme"));
        if (!index.open(QIODevice::WriteOnly)) {
            return false;
        }
        index.write("[Icon Theme]\nName=vantrel-test-theme\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        for (const auto& [name, colour] : icons) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(colour);
            if (!image.save(root + QStringLiteral("/16x16/actions/") + name + QStringLiteral(".png"))) {
                return false;
            }
        }
        QIcon::setThemeSearchPaths({mFolder.path()});
        QIcon::setThemeName(QStringLiteral("vantrel-test-theme"));
        return true;
    }

private:
    QString mTheme;
    QString mFallback;
    QStringList mSearchPaths;
    QPalette mPalette;
    QTemporaryDir mFolder;
};

} // namespace TestSupport
