// The reference of the first opening (bench/first-opening): a bare Qt tray
// icon that at each click builds a QMenu of the rows in the file it is given
// and shows it where the program shows its menu. A line of the file is
//   <icon name>\t<text>[\tsubmenu]
// with "-" alone for a separator and an empty icon name for a row without
// one; an icon is the theme's icon of that name, as an application's is,
// or the picture file at that path when the name is one. The menu scrolls
// where it is taller than the screen, as the program's does, so both draw
// the rows that fit.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

struct Row {
    QString Icon;
    QString Text;
    bool Separator = false;
    bool Submenu = false;
};

class ScrollingStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        return hint == SH_Menu_Scrollable ? 1 : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QList<Row> ReadRows(const QString& path)
{
    QList<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return rows;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        Row row;
        row.Separator = line == QLatin1String("-");
        row.Icon = fields.value(0);
        row.Text = fields.value(1);
        row.Submenu = fields.value(2) == QLatin1String("submenu");
        rows.append(row);
    }
    return rows;
}

QMenu* BuildMenu(const QList<Row>& rows, QStyle* style)
{
    auto* menu = new QMenu;
    menu->setStyle(style);
    for (const Row& row : rows) {
        if (row.Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.Text);
        if (row.Icon.startsWith(QLatin1Char('/'))) {
            action->setIcon(QIcon(row.Icon));
        } else if (!row.Icon.isEmpty()) {
            action->setIcon(QIcon::fromTheme(row.Icon));
        }
        if (row.Submenu) {
            auto* submenu = new QMenu(row.Text, menu);
            submenu->setStyle(style);
            action->setMenu(submenu);
        }
    }
    return menu;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_opening_tray ROWS-FILE\n");
        return 2;
    }
    const QList<Row> rows = ReadRows(QString::fromLocal8Bit(argv[1]));
    QPixmap picture(22, 22);
    picture.fill(Qt::darkGray);
    QSystemTrayIcon icon{QIcon(picture)};
    auto* style = new ScrollingStyle;
    style->setParent(&application);
    QPointer<QMenu> shown;
    QObject::connect(&icon, &QSystemTrayIcon::activated, &icon, [&](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Trigger || (shown && shown->isVisible())) {
            return;
        }
        if (shown) {
            shown->deleteLater();
        }
        shown = BuildMenu(rows, style);
        const QRect area = icon.geometry();
        shown->popup(area.isValid() ? area.bottomLeft() : QCursor::pos());
    });
    icon.show();
    return QApplication::exec();
}
