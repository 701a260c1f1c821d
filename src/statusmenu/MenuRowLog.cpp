#include "statusmenu/MenuRowLog.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QTimer>

namespace MenuRowLog {

namespace {

// The dynamic property of a menu whose block is due: "shown" or "changed".
constexpr char kDueProperty[] = "vantrelMenuRowLogDue";

QString LogPath()
{
    return qEnvironmentVariable("VANTREL_MENU_LOG");
}

// The caption as the menu shows it, on one line: "&&" is one "&", a single
// "&" marks the mnemonic.
QString PlainTitle(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i].isSpace() ? QLatin1Char(' ') : text[i];
    }
    return plain;
}

QString Flags(const QAction& action)
{
    QStringList flags;
    if (action.isSeparator()) {
        flags << QStringLiteral("separator");
    }
    if (!action.isEnabled()) {
        flags << QStringLiteral("disabled");
    }
    if (action.menu()) {
        flags << QStringLiteral("submenu");
    }
    return flags.isEmpty() ? QStringLiteral("-") : flags.join(QLatin1Char(','));
}

QString Rows(const QMenu& menu)
{
    QString rows;
    int index = 0;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible()) {
            continue;
        }
        const QRect local = menu.actionGeometry(action);
        const QPoint origin = menu.mapToGlobal(local.topLeft());
        rows += QStringLiteral("row\t%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                    .arg(index++)
                    .arg(origin.x())
                    .arg(origin.y())
                    .arg(local.width())
                    .arg(local.height())
                    .arg(Flags(*action), PlainTitle(action->text()));
    }
    return rows;
}

void Write(QMenu* menu)
{
    static int serial = 0;
    const QString due = menu->property(kDueProperty).toString();
    menu->setProperty(kDueProperty, QVariant());
    const QString path = LogPath();
    if (path.isEmpty() || !menu->isVisible()) {
        return;
    }
    const QString block = QStringLiteral("menu\t%1\t%2\t0x%3\t%4\n")
                              .arg(++serial)
                              .arg(due)
                              .arg(quint64(menu->winId()), 0, 16)
                              .arg(PlainTitle(menu->title()))
                          + Rows(*menu) + QStringLiteral("end\n");
    // One unbuffered write in append mode: a reader never sees half a block
    // of another writer's in between.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        file.write(block.toUtf8());
    }
}

} // namespace

void Notice(QMenu* menu, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::Move:
    case QEvent::Resize:
        break;
    default:
        return;
    }
    const bool shown = event->type() == QEvent::Show;
    if ((!shown && !menu->isVisible()) || LogPath().isEmpty()) {
        return;
    }
    // Written once the event loop turns: the menu has its rows and its
    // place by then, and a burst of changes makes one block.
    const bool due = menu->property(kDueProperty).isValid();
    if (shown || !due) {
        menu->setProperty(kDueProperty, shown ? "shown" : "changed");
    }
    if (!due) {
        QTimer::singleShot(0, menu, [menu] { Write(menu); });
    }
}

} // namespace MenuRowLog
