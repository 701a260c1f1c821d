// Starts drawing a large symbol ahead, as the tray icon does at start-up, and
// leaves at once, as a second launch does: the application ends while the
// drawing may still run.
#include "foundation/PictureDrawing.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    PictureDrawing::PrepareSystemImage(QStringLiteral("view-grid"), 2000);
    return 0;
}
