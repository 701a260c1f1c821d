// The reference of the tray menu's memory (bench/menu-memory): a Qt tray icon
// that builds a fresh QMenu at each click, with the rows of the file given
// (one row a line: "separator", "submenu<TAB>title" or a title), each with an
// icon, and deletes it once it has closed.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

QList<QIcon> RowIcons()
{
    QList<QIcon> icons;
    for (int i = 0; i < 16; ++i) {
        QPixmap picture(32, 32);
        picture.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        icons.append(QIcon(picture));
    }
    return icons;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_menu_tray rows-file\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QList<QIcon> icons = RowIcons();
    QPixmap picture(22, 22);
    picture.fill(Qt::darkGray);
    QSystemTrayIcon icon{QIcon(picture)};
    QObject::connect(&icon, &QSystemTrayIcon::activated, &icon, [&](QSystemTrayIcon::ActivationReason reason) {
        // Clicks that follow each other fast come as double clicks.
        if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) {
            return;
        }
        auto* menu = new QMenu(QStringLiteral("bare_menu_tray"));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString& row = rows.at(i);
            if (row == QLatin1String("separator")) {
                menu->addSeparator();
            } else if (row.startsWith(QLatin1String("submenu\t"))) {
                QMenu* submenu = menu->addMenu(icons.at(i % icons.size()), row.mid(8));
                submenu->addAction(QStringLiteral("Row"));
            } else {
                menu->addAction(icons.at(i % icons.size()), row);
            }
        }
        QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
        const QRect area = icon.geometry();
        menu->popup(area.isValid() ? area.bottomLeft() : QCursor::pos());
    });
    icon.show();
    return QApplication::exec();
}
