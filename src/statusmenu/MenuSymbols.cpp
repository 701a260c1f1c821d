#include "statusmenu/MenuSymbols.h"

#include "core/DebugLog.h"
#include "foundation/PictureDrawing.h"
#include "statusmenu/MenuSymbolsState.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QLocale>

#include <cmath>
#include <exception>

namespace MenuSymbols {

namespace Detail {

// Symbols live for the whole run. Drawn outlines carry the text colour, so
// the colour is part of the key: a change of palette makes new ones. A name
// with no symbol is not kept, so it is looked up again.
QHash<QString, QIcon>& Cache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

} // namespace Detail

namespace {

QString SizeText(double pointSize)
{
    // "0.###": at most three decimals, no trailing zeros or bare point.
    QString text = QString::number(std::round(pointSize * 1000.0) / 1000.0, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// A menu row's symbol by its name alone while the symbol colour stays: every
// build asks for the same few, and the full key cost more than the symbol.
QIcon RowGlyph(const QString& symbolName)
{
    static QHash<QString, QIcon> icons;
    static QRgb colour = 0;
    const QRgb now = PictureDrawing::SymbolColour().rgba();
    if (now != colour) {
        icons.clear();
        colour = now;
    }
    const auto found = icons.constFind(symbolName);
    if (found != icons.constEnd()) {
        return *found;
    }
    QIcon icon = Glyph(symbolName, QString(), 16);
    if (!icon.isNull()) {
        icons.insert(symbolName, icon);
    }
    return icon;
}

void SetIcon(QAction* item, const QString& symbolName, const char* failure)
{
    if (!item || symbolName.isEmpty()) {
        return;
    }
    const QIcon icon = RowGlyph(symbolName);
    if (icon.isNull()) {
        return;
    }
    try {
        item->setIcon(icon);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QLatin1String(failure) + symbolName + QStringLiteral(": ")
                                   + QString::fromUtf8(exception.what()));
    }
}

} // namespace

QString GlyphKey(const QString& symbolName, const QString& description, double pointSize)
{
    return symbolName + QLatin1Char('|') + description + QLatin1Char('|') + SizeText(std::max(1.0, pointSize));
}

QString FallbackSymbolName(const QString& symbolName)
{
    // Names the icon theme may lack and that have no outline of their own,
    // and the outlined or commoner name that stands in.
    static const QHash<QString, QString> fallbacks{
        {QStringLiteral("non-starred"), QStringLiteral("starred")},
        {QStringLiteral("contact-new"), QStringLiteral("avatar-default")},
        {QStringLiteral("view-fullscreen"), QStringLiteral("view-restore")},
        {QStringLiteral("computer-laptop"), QStringLiteral("video-display")},
        {QStringLiteral("document-open-recent"), QStringLiteral("view-refresh")},
        {QStringLiteral("system-software-update"), QStringLiteral("view-refresh")},
        {QStringLiteral("mail-message-new"), QStringLiteral("user-available")},
    };
    return fallbacks.value(symbolName.toLower());
}

QIcon Glyph(const QString& symbolName, const QString& description, double pointSize)
{
    if (symbolName.isEmpty()) {
        return QIcon();
    }
    const QString key = GlyphKey(symbolName, description, pointSize) + QLatin1Char('|')
                        + PictureDrawing::SymbolColour().name(QColor::HexArgb);
    const auto cached = Detail::Cache().constFind(key);
    if (cached != Detail::Cache().constEnd()) {
        return *cached;
    }
    try {
        QIcon icon = PictureDrawing::SystemIcon(symbolName);
        if (icon.isNull()) {
            const QString fallback = FallbackSymbolName(symbolName);
            if (!fallback.isEmpty()) {
                icon = PictureDrawing::SystemIcon(fallback);
            }
        }
        if (icon.isNull()) {
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel symbol is unavailable: ") + symbolName);
            return QIcon();
        }
        Detail::Cache().insert(key, icon);
        return icon;
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel symbol could not be loaded: ") + symbolName
                                   + QStringLiteral(": ") + QString::fromUtf8(exception.what()));
        return QIcon();
    }
}

QPixmap GlyphPixmap(const QString& symbolName, const QString& description, double pointSize)
{
    const QIcon icon = Glyph(symbolName, description, pointSize);
    if (icon.isNull()) {
        return QPixmap();
    }
    const int side = int(std::ceil(std::max(1.0, pointSize)));
    return icon.pixmap(QSize(side, side), 2.0);
}

void Apply(QAction* item, const QString& symbolName)
{
    SetIcon(item, symbolName, "Vantrel menu symbol could not be assigned: ");
}

void ApplyDesktop(QAction* item, const QString& symbolName)
{
    SetIcon(item, symbolName, "Vantrel application menu symbol could not be assigned: ");
}

} // namespace MenuSymbols
