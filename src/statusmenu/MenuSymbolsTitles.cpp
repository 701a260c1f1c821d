#include "statusmenu/MenuSymbols.h"

#include "core/DebugLog.h"
#include "processes/ProcessCatalog.h"
#include "statusmenu/MenuSymbolsState.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayMenuItem.h"

#include <QAction>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPalette>

#include <exception>

namespace MenuSymbols {

namespace Detail {

std::function<qint64(const ApplicationEntry&)>& FlagsSource()
{
    static std::function<qint64(const ApplicationEntry&)> source;
    return source;
}

} // namespace Detail

namespace {

qint64 WarningFlags(const ApplicationEntry& entry)
{
    if (Detail::FlagsSource()) {
        return Detail::FlagsSource()(entry);
    }
    return ProcessCatalog::WarningFlagsForApplication(&entry);
}

// A hidden application's row is as usable as any: drawn in the plain text
// colour, not dimmed as a disabled row is; its marker tells it is hidden.
QColor TitleColour(bool highlighted, bool hidden)
{
    Q_UNUSED(hidden);
    const QPalette palette = QGuiApplication::palette();
    return palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text);
}

// The glyph in the title's colour; the cached glyph stays as it is. Each
// colour is painted once: every hidden application's row at every opening
// shows one of a few.
QPixmap TintedMarker(const QColor& colour)
{
    static QHash<QRgb, QPixmap> tinted;
    const QRgb key = colour.rgba();
    const auto found = tinted.constFind(key);
    if (found != tinted.constEnd()) {
        return *found;
    }
    QPixmap marker = GlyphPixmap(QStringLiteral("view-hidden"), QStringLiteral("Hidden"), 13);
    if (marker.isNull()) {
        return marker;
    }
    QPainter painter(&marker);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), marker.size()), colour);
    painter.end();
    // A change of palette brings new colours; the old ones are few.
    if (tinted.size() >= 16) {
        tinted.clear();
    }
    tinted.insert(key, marker);
    return marker;
}

} // namespace

QString AccessibleTitle(const QString& caption, bool hidden, qint64 flags)
{
    // Most rows have no state words: no list of them to build and join.
    if (!hidden && flags == 0) {
        return caption;
    }
    QString title = caption;
    if (hidden) {
        title += QStringLiteral(", Hidden");
    }
    const QString summary = WarningSummary(flags);
    if (!summary.isEmpty()) {
        title += QStringLiteral(", ") + summary;
    }
    return title;
}

void ApplyApplicationTitle(QAction* item, const ApplicationEntryRef& entry, bool highlighted)
{
    if (!item || !entry) {
        return;
    }
    const QString caption = StatusMenuItem::CaptionForApplication(entry);
    auto* styled = qobject_cast<TrayMenuItem*>(item);
    qint64 flags = 0;
    if (styled) {
        flags = styled->ShowResourceBadges ? WarningFlags(*entry) : 0;
        styled->ClearDecorations();
    }
    item->setText(StatusMenuItem::MenuText(caption));
    item->setToolTip(QString());
    if (styled) {
        styled->AccessibleTitle = AccessibleTitle(caption, entry->IsHidden, flags);
    }
    if ((!entry->IsHidden && flags == 0) || !styled) {
        return;
    }
    try {
        const QColor colour = TitleColour(highlighted, entry->IsHidden);
        styled->TitleColour = colour;
        if (entry->IsHidden) {
            styled->HiddenTitleImage = TintedMarker(colour);
        }
        for (int kind : WarningKinds(flags)) {
            const QPixmap badge = WarningBadgeImage(kind, highlighted);
            if (!badge.isNull()) {
                styled->ResourceTitleImages.append(badge);
            }
        }
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel application indicators: ")
                                   + QString::fromUtf8(exception.what()));
    }
}

} // namespace MenuSymbols
