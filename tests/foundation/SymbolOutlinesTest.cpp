/*
 * Checks the symbols drawn from built-in outlines and how they give way to an icon theme. Pictures
 * are reached by name through SystemIcon and SystemImage, turned into one pixel format, and then
 * compared, counted or sampled for colour. The first group of tests covers the outlines
 * themselves: distinct shapes, the palette's text colour, drawing ahead of need, and the theme's
 * precedence. The second group starts from the names the program uses, and reads the source tree
 * to keep that list complete. Tests that change the theme or the palette hold an IconThemeGuard
 * while they do so.
 */
#include "foundation/SymbolOutlines.h"
#include "foundation/PictureDrawing.h"
#include "support/SymbolFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace PictureDrawing;
using TestSupport::IconThemeGuard;
using TestSupport::InkColour;

// Counts pixels that are at least half opaque, so the faint edges left by smoothing do not make an
// almost empty picture look drawn.
int PaintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 127 ? 1 : 0;
        }
    }
    return count;
}

// The fixed format matters because these images are compared with each other and with converted
// SystemImage results.
QImage IconImage(const QIcon& icon, int pixels)
{
    return icon.pixmap(QSize(pixels, pixels)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(SymbolOutlines, EverySymbolDrawsItsOwnOutlineWithoutAnIconTheme)
{
    IconThemeGuard guard;
    QSet<QString> names;
    QList<QImage> drawn;
    for (const SymbolOutlines::Outline& outline : SymbolOutlines::All()) {
        const QString name = QString::fromLatin1(outline.Name);
        EXPECT_FALSE(names.contains(name)) << "twice in the table: " << outline.Name;
        names.insert(name);
        EXPECT_FALSE(name.isEmpty());

        const QImage picture = SystemImage(name, 16).convertToFormat(QImage::Format_ARGB32);
        // SystemImage takes a size in points and returns twice as many pixels, so 16 gives 32 x
        // 32.
        EXPECT_EQ(picture.size(), QSize(32, 32)) << outline.Name;
        EXPECT_GT(PaintedPixels(picture), 40) << outline.Name;
        // Each picture is compared with those before it, which covers every pair once and names
        // the later symbol of a matching pair.
        for (const QImage& other : drawn) {
            EXPECT_NE(picture, other) << outline.Name << " looks like an earlier symbol";
        }
        drawn.append(picture);

        const QIcon icon = SystemIcon(name);
        ASSERT_FALSE(icon.isNull()) << outline.Name;
        // At 16 pixels there is a quarter of the area of the 32-pixel picture, and the limit drops
        // likewise from 40 to 10.
        EXPECT_GT(PaintedPixels(IconImage(icon, 16)), 10) << outline.Name;
        // Both ways of asking must give identical pixels: the icon at 32 pixels and the image at
        // 16 points.
        EXPECT_EQ(IconImage(icon, 32), picture) << outline.Name;
    }
    EXPECT_TRUE(SystemIcon(QStringLiteral("no.such.symbol.anywhere")).isNull());
}

TEST(SymbolOutlines, OutlinesTakeThePaletteTextColourOfTheMoment)
{
    IconThemeGuard guard;
    // Two colours in turn, because a picture kept by name alone would still show the first colour
    // in the second round.
    for (const QColor& text : {QColor(200, 30, 90), QColor(240, 240, 240)}) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::WindowText, text);
        QGuiApplication::setPalette(palette);
        EXPECT_EQ(InkColour(IconImage(SystemIcon(QStringLiteral("window-close")), 32)), text);
        EXPECT_EQ(InkColour(SystemImage(QStringLiteral("edit-copy"), 16)), text);
    }
}

TEST(SymbolOutlines, AnOutlinePreparedAheadIsTheOneDrawnNowOrIsDropped)
{
    IconThemeGuard guard;
    const QString grid = QStringLiteral("view-grid");
    const auto setText = [](const QColor& text) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::WindowText, text);
        QGuiApplication::setPalette(palette);
    };
    setText(QColor(200, 30, 90));
    // Drawn before anything is prepared, as the reference that the prepared picture has to match
    // exactly.
    const QImage drawn = SystemImage(grid, 36);
    PrepareSystemImage(grid, 36);
    EXPECT_EQ(SystemImage(grid, 36), drawn);

    // The palette changed, or another size is asked for, after it was started.
    PrepareSystemImage(grid, 36);
    // The preparation began with the old text colour. Its result must not be used now, or the
    // symbol would appear in a colour the palette no longer has.
    setText(QColor(30, 200, 90));
    EXPECT_EQ(InkColour(SystemImage(grid, 36)), QColor(30, 200, 90));
    PrepareSystemImage(grid, 36);
    // The prepared picture is for 36 points, which would be 72 pixels; the request for 16 must
    // still give 32.
    EXPECT_EQ(SystemImage(grid, 16).size(), QSize(32, 32));
}

// A program that leaves while a symbol is still being drawn ahead (a second
// launch does) ends cleanly: the drawing needs the application's fonts.
TEST(SymbolOutlines, AProgramThatLeavesWhileASymbolIsDrawnAheadEndsCleanly)
{
    // Whether the exit falls in the middle of the drawing depends on timing, so a single clean run
    // would say little.
    for (int run = 0; run < 3; ++run) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child process run where there is no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_PreparedSymbolAtExit"), {});
        ASSERT_TRUE(program.waitForFinished(60000));
        // The exit status tells a crash from an ordinary end; the exit code below then catches a
        // program that ended by itself but reported failure.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
}

TEST(SymbolOutlines, TheThemesOwnIconComesFirst)
{
    IconThemeGuard guard;
    // Each theme icon gets a colour of its own, so one sampled pixel is enough to tell which icon
    // was used.
    ASSERT_TRUE(guard.UseTheme(
        {{QStringLiteral("list-add"), QColor(0, 0, 255)}, {QStringLiteral("vantrel-test-only"), QColor(0, 255, 0)}}));
    // A symbol whose theme name the theme has, and a theme name used as it stands.
    EXPECT_EQ(IconImage(SystemIcon(QStringLiteral("list-add")), 16).pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(IconImage(SystemIcon(QStringLiteral("vantrel-test-only")), 16).pixelColor(8, 8), QColor(0, 255, 0));
    EXPECT_EQ(SystemImage(QStringLiteral("list-add"), 16).pixelColor(2, 2), QColor(0, 0, 255));
    // The theme lacks this one: the outline stands in.
    EXPECT_EQ(IconImage(SystemIcon(QStringLiteral("window-close")), 16).pixelColor(0, 15).alpha(), 0);
}

// Every outline at 2x with its 1x form beside it, for a look by eye.
TEST(SymbolOutlines, Sheet)
{
    IconThemeGuard guard;
    const auto outlines = SymbolOutlines::All();
    const int columns = 4;
    const int cellWidth = 260;
    const int cellHeight = 48;
    // Rounds up so that a last row that is not full still gets its space: 5 outlines in 4 columns
    // give (5 + 3) / 4 = 2 rows.
    const int rows = int((outlines.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int i = 0; i < int(outlines.size()); ++i) {
        const QString name = QString::fromLatin1(outlines[i].Name);
        // Index 5, for example, falls in column 1 and row 1, which puts its picture at x = 268 and
        // y = 56 with the margin of 8.
        const int x = (i % columns) * cellWidth + 8;
        const int y = (i / columns) * cellHeight + 8;
        QImage big = SystemImage(name, 16);
        // At a ratio of 1 the picture takes up 32 units of the sheet, one for each pixel; at 2 the
        // painter would draw it only 16 wide.
        big.setDevicePixelRatio(1.0);
        painter.drawImage(x, y, big);
        painter.drawImage(x + 40, y + 8, IconImage(SystemIcon(name), 16));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 64, y, cellWidth - 72, 32), Qt::AlignVCenter, name);
    }
    painter.end();
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/symbols.png")));
}

} // namespace

namespace {

using namespace PictureDrawing;

// Every symbol name the program asks for, gathered from the code: the menu
// bar, the tray menu, the toolbars of Processes, Info, Sample Activity and
// Preferences, the Menu Items window (action bar, inspector status mark,
// row fallbacks), the segmented buttons and the tray icon's default.
// clang-format off
const char* const kAskedFor[] = {
    // Menu bar
    "window-close", "edit-undo", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "emblem-default",
    "edit-find", "go-down", "go-up", "audio-volume-high", "media-playback-stop", "preferences-system", "configure-toolbars",
    "view-restore", "view-grid", "view-list-details", "format-justify-left", "zoom-out", "list-remove",
    "view-fullscreen", "window-duplicate", "help-browser",
    "mail-message-new", "utilities-terminal", "x-office-document", "dialog-information", "system-software-update", "view-list-text",
    // Tray menu
    "text-x-generic", "application-x-executable", "view-visible", "view-hidden", "office-chart-line", "system-shutdown", "view-refresh", "folder", "window-unpin", "window-pin",
    "dialog-cancel", "help-contents", "help-faq", "mail-send", "software-update-available", "view-more",
    // Processes, Info and Sample Activity toolbars and menus
    "application-exit", "process-stop", "view-statistics", "document-open", "utilities-system-monitor",
    "document-import", "document-export",
    // Preferences panes
    "preferences-desktop-theme", "input-keyboard", "preferences-desktop-notification", "tools-report-bug",
    // Menu Items inspector status mark, segmented buttons
    "dialog-warning", "user-offline", "list-add", "emblem-system", "document-edit",
};
// clang-format on

QStringList AskedFor()
{
    QStringList names;
    for (const char* name : kAskedFor) {
        names.append(QString::fromLatin1(name));
    }
    return names;
}

// Themes draw some status icons half transparent.
int VisiblePixels(const QImage& image)
{
    // The limit is lower than in PaintedPixels: a pixel with an alpha of 127 is not counted there
    // but is counted here, as half-transparent theme icons need.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 63 ? 1 : 0;
        }
    }
    return count;
}

// Each name's picture as the windows draw it, at 32 pixels.
QList<QImage> Pictures(const QStringList& names)
{
    QList<QImage> pictures;
    for (const QString& name : names) {
        pictures.append(IconImage(SystemIcon(name), 32));
    }
    return pictures;
}

// Expects every name to give a visible picture that differs from all earlier ones, under whichever
// theme the caller has set. The theme text only labels failures.
void ExpectEachHasAPictureOfItsOwn(const QStringList& names, const char* theme)
{
    const QList<QImage> pictures = Pictures(names);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_GT(VisiblePixels(pictures[i]), 40) << theme << ": " << names[i].toStdString();
        EXPECT_FALSE(SystemImage(names[i], 16).isNull()) << theme << ": " << names[i].toStdString();
        // Starting below i skips the comparison of a picture with itself and checks each pair
        // once.
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(pictures[i], pictures[j])
                << theme << ": " << names[i].toStdString() << " looks like " << names[j].toStdString();
        }
    }
}

TEST(SymbolsAskedFor, EachHasAnOutlineAndAPictureOfItsOwn)
{
    const QStringList names = AskedFor();
    for (const QString& name : names) {
        // Asks the table directly, because under a theme the theme's own icon could stand in and
        // hide a missing outline.
        EXPECT_NE(SymbolOutlines::Find(name), nullptr) << name.toStdString() << " has no outline of its own";
    }
    IconThemeGuard guard;
    ExpectEachHasAPictureOfItsOwn(names, "no icon theme");
    // A desktop's own theme, which carries some of the names and lacks others.
    const QString adwaita = QStringLiteral("/usr/share/icons/Adwaita/index.theme");
    ASSERT_TRUE(QFile::exists(adwaita)) << "the Adwaita icon theme (scripts/packages) is missing";
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Confirms that the theme has taken effect. Otherwise the pass below would only repeat the one
    // without a theme.
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("folder")));
    ExpectEachHasAPictureOfItsOwn(names, "Adwaita");
}

// Keeps the table above up with the code: a symbol handed straight to a
// drawing call, or set in a table's Symbol field, must be in it.
TEST(SymbolsAskedFor, TheTableHoldsEverySymbolNamedInTheCode)
{
    const QStringList asked = AskedFor();
    const QSet<QString> listed(asked.cbegin(), asked.cend());
    // Matches a call whose first argument is a wrapped literal and captures the name:
    // SystemIcon(QStringLiteral("folder")) gives "folder". The word boundary keeps a listed name
    // from matching at the tail of a longer one, and the free space after the bracket allows the
    // literal to stand on the next line. A new drawing function has to be added here for its
    // symbols to be seen.
    const QRegularExpression call(QStringLiteral(
        R"re(\b(?:PictureAsset|ApplyDesktop|Apply|GlyphPixmap|Glyph|SystemImage|SystemIcon|SymbolPicture|SymbolImage)\(\s*(?:QStringLiteral|QLatin1String)\("([^"]+)")re"));
    // The table form uses a bare string, as in .Symbol = "folder".
    const QRegularExpression field(QStringLiteral(R"re(\.Symbol\s*=\s*"([^"]+)")re"));
    int files = 0;
    QDirIterator it(QStringLiteral(VANTREL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Left out of the search, so names in that file do not count as names the program asks
        // for.
        if (path.contains(QLatin1String("/SymbolOutlines.cpp"))) {
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        ++files;
        for (const QRegularExpression* pattern : {&call, &field}) {
            for (auto match = pattern->globalMatch(source); match.hasNext();) {
                const QString name = match.next().captured(1);
                if (listed.contains(name)) {
                    continue;
                }
                // Records the failure and carries on, so one run lists every name that has to be
                // added.
                ADD_FAILURE() << path.toStdString() << " asks for \"" << name.toStdString()
                              << "\", which the table of symbols lacks";
            }
        }
    }
    // A wrong source folder would give no files and hence no failures; the minimum keeps the test
    // from passing without having searched anything.
    EXPECT_GT(files, 100);
}

} // namespace
