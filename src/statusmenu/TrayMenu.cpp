#include "statusmenu/TrayMenu.h"

#include "statusmenu/MenuRowLog.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/ScrollingMenuStyle.h"
#include "statusmenu/SubmenuPlacement.h"
#include "statusmenu/TrayMenuItem.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kThinSpace(0x2009);
constexpr QChar kWordJoiner(0x2060);

// What the menu shows of a caption: "&&" stands for one "&".
QString ShownCaption(const QString& text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The palette a row is drawn with: one for these colours, shared by every
// menu, with the row's title colour when it has one. Fusion keeps the arrows
// and indicators it draws in the pixmap cache under the palette's identity,
// and once the application's palette is set each new widget gets a copy of
// its own: every opening's fresh menu would add its arrows anew.
QPalette SharedRowPalette(const QPalette& palette, const QColor& title)
{
    static QPalette shared;
    static QHash<QRgb, QPalette> titled;
    if (!palette.isCopyOf(shared) && palette != shared) {
        shared = palette;
        titled.clear();
    }
    QPalette row = shared;
    if (title.isValid()) {
        auto found = titled.find(title.rgba());
        if (found == titled.end()) {
            // Title colours come from the palette: a few at most.
            if (titled.size() >= 16) {
                titled.clear();
            }
            QPalette coloured = shared;
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
                coloured.setColor(role, title);
            }
            found = titled.insert(title.rgba(), coloured);
        }
        row = *found;
    }
    row.setCurrentColorGroup(palette.currentColorGroup());
    return row;
}

// The icon as it is, also in a highlighted row: the style's tint for a
// selected icon washes a blue one out on the highlight.
QIcon UntintedIcon(const QIcon& icon, int side, qreal scale)
{
    const QPixmap normal = icon.pixmap(QSize(side, side), scale, QIcon::Normal);
    if (normal.isNull()) {
        return icon;
    }
    QIcon shown;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
        shown.addPixmap(normal, mode);
    }
    return shown;
}

} // namespace

TrayMenu::TrayMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    setStyle(ScrollingMenuStyle::Shared());
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::EnsureFilled);
    connect(this, &QMenu::hovered, this, &TrayMenu::WillHighlightItem);
    connect(this, &QMenu::aboutToHide, this, [this] { WillHighlightItem(nullptr); });
}

void TrayMenu::SetFiller(std::function<void(TrayMenu*)> filler)
{
    mFiller = std::move(filler);
}

void TrayMenu::EnsureFilled()
{
    if (mFiller) {
        std::exchange(mFiller, nullptr)(this);
    }
}

void TrayMenu::Refill(std::function<void(TrayMenu*)> filler)
{
    // Rows it made, not its submenus: those belong to the build that made
    // them.
    clear();
    mStyledItems.clear();
    mHighlightedApplication = nullptr;
    // The window of an earlier opening goes, as it did with the menu.
    if (testAttribute(Qt::WA_WState_Created)) {
        destroy();
    }
    mFiller = std::move(filler);
}

void TrayMenu::RetainStyledItem(TrayMenuItem* item)
{
    if (item) {
        mStyledItems.append(item);
    }
}

void TrayMenu::WillHighlightItem(QAction* item)
{
    // Filled before it opens: a menu lines the first row of a submenu up
    // with the submenu's row only when the submenu has rows by then.
    if (auto* submenu = item ? qobject_cast<TrayMenu*>(item->menu()) : nullptr) {
        submenu->EnsureFilled();
    }
    if (mHighlightedApplication) {
        MenuSymbols::ApplyApplicationTitle(mHighlightedApplication, mHighlightedApplication->TargetApplication, false);
        mHighlightedApplication = nullptr;
        update();
    }
    if (!item) {
        return;
    }
    for (const QPointer<TrayMenuItem>& styled : mStyledItems) {
        if (!styled || styled.data() != item) {
            continue;
        }
        const ApplicationEntryRef& entry = styled->TargetApplication;
        if (entry && (entry->IsHidden || styled->ShowResourceBadges)) {
            MenuSymbols::ApplyApplicationTitle(styled, entry, true);
            mHighlightedApplication = styled;
            update();
        }
        return;
    }
}

bool TrayMenu::event(QEvent* event)
{
    MenuRowLog::Notice(this, event);
    return QMenu::event(event);
}

void TrayMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    const auto* item = qobject_cast<const TrayMenuItem*>(action);
    option->palette = SharedRowPalette(option->palette, item ? item->TitleColour : QColor());
    if ((option->state & QStyle::State_Selected) && (option->state & QStyle::State_Enabled) && !option->icon.isNull()) {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, option, this);
        option->icon = UntintedIcon(option->icon, side, devicePixelRatio());
    }
    if (!item) {
        return;
    }
    if (item->IsDecorated()) {
        // Blanks after the caption make the row as wide as its decorations,
        // which paintEvent draws over them.
        const QFontMetricsF metrics(option->font);
        const double blank = std::max(1.0, metrics.horizontalAdvance(QLatin1Char(' ')));
        const int count = int(std::ceil(item->DecorationWidth(metrics.horizontalAdvance(kThinSpace)) / blank));
        // A word joiner closes them, so the style can tell this room from
        // the caption (DecorationRoom): the menu measures a row by its
        // action's text alone, and a row left that narrow had its caption
        // shortened by the style under the marker.
        option->text += QString(count, QLatin1Char(' ')) + kWordJoiner;
    }
}

int TrayMenu::DecorationRoom(const QStyleOptionMenuItem& option)
{
    if (!option.text.endsWith(kWordJoiner)) {
        return 0;
    }
    qsizetype start = option.text.size() - 1;
    while (start > 0 && option.text.at(start - 1) == QLatin1Char(' ')) {
        --start;
    }
    const int blanks = int(option.text.size() - 1 - start);
    return int(std::ceil(blanks * QFontMetricsF(option.font).horizontalAdvance(QLatin1Char(' '))));
}

int TrayMenu::TextOffset(const QStyleOptionMenuItem& option) const
{
    // Styles place captions in their own way: find the place once per style,
    // icon column and font by drawing a row with and without a letter.
    static QHash<QString, int> offsets;
    const QString key = QString::number(reinterpret_cast<quintptr>(style())) + QLatin1Char('|')
                        + QString::number(option.maxIconWidth) + QLatin1Char('|')
                        + QString::number(option.rect.height()) + QLatin1Char('|') + option.font.key();
    const auto found = offsets.constFind(key);
    if (found != offsets.constEnd()) {
        return *found;
    }
    QStyleOptionMenuItem probe = option;
    probe.state &= ~QStyle::State_Selected;
    probe.rect = QRect(0, 0, 200, std::max(8, option.rect.height()));
    probe.icon = QIcon();
    probe.checkType = QStyleOptionMenuItem::NotCheckable;
    probe.menuItemType = QStyleOptionMenuItem::Normal;
    auto draw = [&](const QString& text) {
        QImage image(probe.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        probe.text = text;
        style()->drawControl(QStyle::CE_MenuItem, &probe, &painter, this);
        return image;
    };
    const QImage empty = draw(QString());
    const QImage letter = draw(QStringLiteral("M"));
    int offset = 2 + std::max(option.maxIconWidth, 20) + 3;
    for (int x = 0; x < empty.width(); ++x) {
        bool differs = false;
        for (int y = 0; y < empty.height() && !differs; ++y) {
            differs = empty.pixel(x, y) != letter.pixel(x, y);
        }
        if (differs) {
            offset = x;
            break;
        }
    }
    offsets.insert(key, offset);
    return offset;
}

void TrayMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    for (QAction* action : actions()) {
        auto* item = qobject_cast<TrayMenuItem*>(action);
        if (!item || !item->IsDecorated()) {
            continue;
        }
        const QRect row = actionGeometry(action);
        if (!row.isValid() || !event->rect().intersects(row)) {
            continue;
        }
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        // The row's own rectangle, as the menu draws it: a style may size
        // the icon column by the row's height.
        option.rect = row;
        const QFontMetricsF metrics(option.font);
        const double thin = metrics.horizontalAdvance(kThinSpace);
        double x = row.x() + TextOffset(option) + metrics.horizontalAdvance(ShownCaption(action->text()));
        auto draw = [&](const QPixmap& picture, double drop) {
            const QSizeF size = picture.deviceIndependentSize();
            x += thin;
            painter.drawPixmap(QRectF(QPointF(x, row.y() + (row.height() - size.height()) / 2 + drop), size), picture,
                               QRectF(picture.rect()));
            x += size.width();
        };
        if (!item->HiddenTitleImage.isNull()) {
            draw(item->HiddenTitleImage, 1);
        }
        for (const QPixmap& badge : item->ResourceTitleImages) {
            draw(badge, 0);
        }
    }
}

void TrayMenu::showEvent(QShowEvent* event)
{
    // The toolkit has placed the menu by now; the window is not mapped yet.
    // The deepest open menu is the one whose row opens this one.
    mOpenedFrom = nullptr;
    auto* parent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* row = parent && parent != this ? parent->activeAction() : nullptr;
    if (row && row->menu() == this) {
        mOpenedFrom = parent;
        if (QScreen* screen = parent->screen()) {
            const Chain chain = ChainBefore(parent);
            const QRect proposed = geometry();
            const int left = SubmenuPlacement::Left(parent->geometry(), proposed, screen->availableGeometry(),
                                                    chain.Ancestors, chain.TowardsLeft);
            if (left != proposed.left()) {
                move(left, proposed.top());
            }
        }
    }
    QMenu::showEvent(event);
}

TrayMenu::Chain TrayMenu::ChainBefore(QMenu* parent)
{
    Chain chain;
    auto* tray = qobject_cast<TrayMenu*>(parent);
    if (QMenu* grandparent = tray ? tray->OpenedFrom() : nullptr) {
        chain.TowardsLeft = parent->geometry().center().x() < grandparent->geometry().center().x();
    }
    for (QMenu* before = tray ? tray->OpenedFrom() : nullptr; before && chain.Ancestors.size() < 16;) {
        chain.Ancestors.prepend(before->geometry());
        auto* next = qobject_cast<TrayMenu*>(before);
        before = next ? next->OpenedFrom() : nullptr;
    }
    return chain;
}

void TrayMenu::PlaceAgain()
{
    if (!isVisible()) {
        return;
    }
    QMenu* parent = mOpenedFrom;
    QAction* row = nullptr;
    if (parent && parent->isVisible()) {
        const QList<QAction*> rows = parent->actions();
        const auto found = std::find_if(rows.begin(), rows.end(), [this](QAction* a) { return a->menu() == this; });
        row = found != rows.end() ? *found : nullptr;
    }
    QScreen* shownOn = row ? parent->screen() : screen();
    if (!shownOn) {
        return;
    }
    const QRect room = shownOn->availableGeometry();
    const QSize wanted = sizeHint();
    QRect frame;
    if (row) {
        // Where the toolkit opens a submenu: its first row level with the
        // parent's row.
        int top = parent->mapToGlobal(parent->actionGeometry(row).topLeft()).y();
        if (!actions().isEmpty()) {
            top -= actionGeometry(actions().constFirst()).top();
        }
        const Chain chain = ChainBefore(parent);
        frame = SubmenuPlacement::Frame(parent->geometry(), wanted, top, room, chain.Ancestors, chain.TowardsLeft);
    } else {
        // A menu of its own stays where it is, kept on the screen.
        const QSize size = wanted.boundedTo(room.size());
        frame = QRect(std::clamp(x(), room.left(), room.right() - size.width() + 1),
                      std::clamp(y(), room.top(), room.bottom() - size.height() + 1), size.width(), size.height());
    }
    if (wanted.height() > frame.height()) {
        // Laid out alone it would not scroll: placed anew, the toolkit fits
        // it to the screen and scrolls it as when it opened (without a second
        // aboutToShow).
        {
            const QSignalBlocker quiet(this);
            popup(frame.topLeft());
        }
        if (x() != frame.left()) {
            move(frame.left(), y());
        }
    } else if (geometry() != frame) {
        setGeometry(frame);
    }
    update();
}

bool TrayMenu::RunShortcut(const QKeySequence& key)
{
    QList<QMenu*> chain;
    for (QMenu* menu = this; menu && chain.size() < 16;) {
        chain.append(menu);
        auto* tray = qobject_cast<TrayMenu*>(menu);
        menu = tray ? tray->OpenedFrom() : nullptr;
    }
    for (QMenu* menu : chain) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || !action->isVisible() || action->menu()) {
                continue;
            }
            const QList<QKeySequence> shortcuts = action->shortcuts();
            const bool matches = std::any_of(shortcuts.begin(), shortcuts.end(), [&](const QKeySequence& shortcut) {
                return !shortcut.isEmpty() && shortcut.matches(key) == QKeySequence::ExactMatch;
            });
            if (!matches) {
                continue;
            }
            // Closed as a click closes them: the deepest first, the command
            // queued for after the close.
            for (QMenu* open : chain) {
                open->hide();
            }
            action->trigger();
            return true;
        }
    }
    return false;
}

void TrayMenu::keyPressEvent(QKeyEvent* event)
{
    const bool withModifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (withModifier && RunShortcut(QKeySequence(event->keyCombination()))) {
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}
