/*
 * One window is filled with samples of the controls and judged by its pixels, once in the light
 * palette and once in a dark one. Gallery builds the window and records in mPlaced what is to be
 * measured; the test grabs the window, saves the picture and cuts each recorded control out of it.
 * GalleryLookOf reduces each cut to a number of colours and a contrast. Palette, appearance
 * service and grip pictures are shared by the whole process, so they are set before the window is
 * used and put back afterwards.
 */
#include "controls/Canvas.h"
#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/TabPanel.h"
#include "controls/ValueCheckbox.h"
#include "controls/buttons/TexturedButton.h"
#include "controls/buttons/UtilityButtonBar.h"
#include "controls/buttons/UtilityButtonBarTesting.h"
#include "controls/html/HtmlViewer.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/table/SidebarTable.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "foundation/DualPicture.h"
#include "foundation/PictureDrawing.h"
#include "foundation/ReadablePalette.h"
#include "platform/sim/SimAppearance.h"
#include "support/TextControlFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QListView>
#include <QMainWindow>
#include <QPainter>
#include <QSet>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    // As a dark desktop theme gives it: dark grey on the near-black field.
    dark.setColor(QPalette::PlaceholderText, QColor(0x55, 0x55, 0x55));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    dark.setColor(QPalette::Link, QColor(0x6c, 0xa8, 0xff));
    // Setting a role without a group fills all groups, so the disabled colours must come after the
    // general ones, or they would be overwritten.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x77, 0x77, 0x77));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x77, 0x77, 0x77));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x77, 0x77, 0x77));
    return dark;
}

// Gallery fills the two members and the test reads them. They hold QPointers, which turn null when
// a control is destroyed, so a stale entry is noticed instead of followed. The list must be
// emptied before Gallery is called again.
class ControlsGalleryTest : public TestSupport::TextControlFixture {
protected:
    // Every control of the folder in one window, filled as the windows fill
    // them.
    std::unique_ptr<QWidget> Gallery()
    {
        // The caller owns the returned main window, and through Qt's parent links everything
        // created below.
        auto main = std::make_unique<QMainWindow>();
        main->setWindowTitle(QStringLiteral("Controls"));
        auto* toolbar = new ToolbarController(main.get());
        // The identifier serves as the caption as well. The icon is a DualPicture with an empty
        // first picture, so only the second one, made from the system symbol, is supplied.
        auto button = [](const char* identifier, const char* symbol) {
            auto icon = std::make_shared<DualPicture>(QImage(),
                                                      PictureDrawing::SystemImage(QString::fromLatin1(symbol), 16));
            return std::make_shared<ToolbarItemSpec>(QString::fromLatin1(identifier), QString::fromLatin1(identifier),
                                                     QVariant(), icon, nullptr, ToolbarItemSpec::kPushButton, true,
                                                     false);
        };
        // The toolbar is not passed to place, so it appears in the saved picture but is not
        // measured.
        toolbar->CreateToolbar(nullptr, QStringLiteral("Gallery.Toolbar"), false, false, 1, 1, true,
                               {button("General", "emblem-system"), button("Add", "list-add"),
                                button("Edit", "document-edit")});
        auto window = std::make_unique<QWidget>();
        auto* grid = new QGridLayout(window.get());
        int row = 0;
        // Puts a caption and its control in one grid row and records both for measuring. The row
        // number advances only with the second addWidget, which keeps the pair together. The label
        // is recorded under its own name, so that a failure tells whether the caption or the
        // control was at fault.
        auto place = [&](const QString& caption, QWidget* control) {
            auto* label = new PlainTextLabel(caption, window.get());
            grid->addWidget(label, row, 0, Qt::AlignTop);
            grid->addWidget(control, row++, 1);
            mPlaced.push_back({caption + QStringLiteral(" (caption)"), label});
            mPlaced.push_back({caption, control});
        };

        auto* field = new TextFieldUndo(window.get());
        field->setText(QStringLiteral("Undo-capable field"));
        place(QStringLiteral("Text field"), field);
        // This field never gets a text, since a placeholder shows only while the field is empty.
        // It is remembered apart because the test measures it a second time without its frame.
        auto* hint = new TextFieldUndo(window.get());
        hint->setPlaceholderText(QStringLiteral("Emoji, symbol or short text"));
        place(QStringLiteral("Placeholder"), hint);
        mPlaceholder = hint;
        auto* area = new TextAreaUndo(window.get());
        area->setPlainText(QStringLiteral("A text area\nwith two lines"));
        area->setFixedHeight(54);
        place(QStringLiteral("Text area"), area);
        auto* combo = new ComboBoxUndo(window.get());
        combo->addItems({QStringLiteral("Editable combo box"), QStringLiteral("Second")});
        place(QStringLiteral("Combo box"), combo);

        auto* popup = new PopupMenu(window.get());
        popup->AddRowWithTag(QStringLiteral("Merge with Current Menu"), QStringLiteral("mode:merge"));
        popup->AddRowWithTag(QStringLiteral("Replace Current Menu"), QStringLiteral("mode:replace"));
        place(QStringLiteral("Pop-up menu"), popup);

        // The rows of a pop-up's open list, drawn by its delegate.
        auto* list = new PopupMenu(window.get());
        QImage dot(36, 36, QImage::Format_ARGB32);
        dot.fill(Qt::transparent);
        {
            // The inner block ends the painter before dot is copied into the pictures below.
            QPainter p(&dot);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0x3c, 0x8d, 0x3c));
            p.setPen(Qt::NoPen);
            p.drawEllipse(2, 2, 32, 32);
        }
        list->AddRowWithTag(QStringLiteral("At the top"), QStringLiteral("first"),
                            std::make_shared<DualPicture>(QImage(), dot), QStringLiteral("Folders before files"));
        list->AddRowWithTag(QStringLiteral("At the bottom"), QStringLiteral("last"), nullptr,
                            QStringLiteral("Folders after files"));
        list->AddRowWithTag(QStringLiteral("Plain row"), QStringLiteral("plain"));
        // The pop-up's current row is the second while the view below has the first as current, so
        // the chosen row and the highlighted row are not the same.
        list->setCurrentIndex(1);
        // This pop-up only lends its model and delegate to the view below. The view does not take
        // ownership of either, so the pop-up must live as long as the view; the common parent sees
        // to that.
        list->hide();
        auto* rows = new QListView(window.get());
        rows->setModel(list->model());
        rows->setItemDelegate(list->itemDelegate());
        rows->setCurrentIndex(list->model()->index(0, 0));
        // The row heights come from the delegate, so this has to follow setItemDelegate. The
        // height is that of the three rows plus 4 to spare, so that no row is cut off.
        rows->setFixedHeight(rows->sizeHintForRow(0) + rows->sizeHintForRow(1) + rows->sizeHintForRow(2) + 4);
        place(QStringLiteral("Pop-up list"), rows);

        auto* segments = new SegmentedButton(window.get());
        segments->AddSpecialButton(SegmentedButton::AddGlyph, QStringLiteral("Add"));
        segments->AddSpecialButton(SegmentedButton::RemoveGlyph, QStringLiteral("Remove"));
        segments->AddSpecialButton(SegmentedButton::GearGlyph, QStringLiteral("Gear"));
        segments->AddSpecialButton(SegmentedButton::EditGlyph, QStringLiteral("Edit"));
        segments->AddButton(QStringLiteral("Open"), true, 0, QImage(), QString(), QStringLiteral("open"));
        place(QStringLiteral("Segmented button"), segments);

        // The three boxes share a container because place takes a single widget; they are measured
        // as one area.
        auto* boxes = new QWidget(window.get());
        auto* boxRow = new QHBoxLayout(boxes);
        boxRow->setContentsMargins(0, 0, 0, 0);
        for (int state : {0, 1, 2}) {
            auto* box = new ValueCheckbox(QStringLiteral("State %1").arg(state), boxes);
            box->SetState(state);
            boxRow->addWidget(box);
        }
        place(QStringLiteral("Checkboxes"), boxes);

        auto* canvas = new Canvas(window.get());
        canvas->setFixedSize(64, 40);
        canvas->SetBackdrop(std::make_shared<DualPicture>(QImage(), dot));
        QObject::connect(canvas, &Canvas::Paint, canvas, [canvas](QPainter* g) {
            g->setPen(canvas->palette().color(QPalette::WindowText));
            // A one-pixel outline covers one pixel more than the width it is given, so 64 wide
            // needs 63 to keep the right and bottom lines inside. The pen colour is read from the
            // palette at each paint and so follows the look being tested.
            g->drawRect(0, 0, canvas->width() - 1, canvas->height() - 1);
        });
        place(QStringLiteral("Canvas"), canvas);

        auto* viewer = new HtmlViewer(window.get());
        viewer->setHtml(QStringLiteral("<h3>Release notes</h3><p>Shown as <b>HTML</b>, "
                                       "<a href=\"https://example.org\">links</a> open in the browser.</p>"));
        viewer->setFixedHeight(90);
        place(QStringLiteral("HTML viewer"), viewer);

        auto* table = new SidebarTable(window.get());
        table->setColumnCount(2);
        table->setRowCount(2);
        table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind")});
        table->SetCellTextAt(0, 0, QStringLiteral("Mail"));
        table->SetCellTextAt(0, 1, QStringLiteral("Application"));
        table->SetCellTextAt(1, 0, QStringLiteral("Notes"));
        table->SetCellTextAt(1, 1, QStringLiteral("Document"));
        table->setFixedHeight(90);
        place(QStringLiteral("Table"), table);

        auto* tabs = new TabPanel(window.get());
        // The pages are empty, so it is the tabs and their captions that must supply the colours
        // and the contrast.
        tabs->addTab(new QWidget(tabs), QStringLiteral("Pinned Items"));
        tabs->addTab(new QWidget(tabs), QStringLiteral("Excluded Applications"));
        tabs->setFixedHeight(60);
        place(QStringLiteral("Tab panel"), tabs);

        // Textured push buttons: plain, held down, dark whatever the desktop
        // shows, switched off, and a small one.
        auto* textured = new QWidget(window.get());
        auto* texturedRow = new QHBoxLayout(textured);
        texturedRow->setContentsMargins(0, 0, 0, 0);
        // Returns the button so that the caller can add the one state that sets it apart from its
        // neighbours.
        auto addTextured = [&](const QString& caption, int height) {
            auto* button = new TexturedButton(caption, textured);
            button->setFixedSize(84, height);
            texturedRow->addWidget(button, 0, Qt::AlignTop);
            return button;
        };
        addTextured(QStringLiteral("Continue"), 23);
        addTextured(QStringLiteral("Pressed"), 23)->SetDrawPressed(true);
        addTextured(QStringLiteral("Dark"), 23)->SetDarkButton(true);
        addTextured(QStringLiteral("Switched off"), 23)->setEnabled(false);
        addTextured(QStringLiteral("Small"), 19);
        place(QStringLiteral("Textured buttons"), textured);

        // A bar of utility pieces: add and remove buttons with symbols, a
        // pop-up look, a plain left-aligned segment, and a divider grip.
        auto* utility = new QWidget(window.get());
        utility->setFixedHeight(23);
        auto* utilityRow = new QHBoxLayout(utility);
        utilityRow->setContentsMargins(0, 0, 0, 0);
        utilityRow->setSpacing(0);
        auto addPiece = [&](int width) {
            auto* piece = new UtilityButtonBar(utility);
            piece->setFixedSize(width, 23);
            // The left border stays off, so that neighbouring pieces share one line instead of
            // drawing two side by side.
            piece->HasTopBorder = piece->HasBottomBorder = piece->HasRightBorder = true;
            piece->SetBorderColor(QColor(0xb5, 0xb5, 0xb5));
            utilityRow->addWidget(piece);
            return piece;
        };
        for (const char* symbol : {"list-add", "list-remove"}) {
            auto* piece = addPiece(28);
            piece->IsButton = true;
            // Only the first piece has no neighbour to its left. addPiece has already put the
            // piece into the layout, so the count is 1 for the first and 2 for the second.
            piece->HasLeftBorder = utilityRow->count() == 1;
            // The symbols already follow the palette.
            QObject::connect(piece, &UtilityButtonBar::Opening, piece,
                             [piece] { piece->SetDarkModeInvertsIcon(false); });
            piece->SetIcon(
                std::make_shared<DualPicture>(QImage(), PictureDrawing::SystemImage(QLatin1String(symbol), 12)));
        }
        auto* sort = addPiece(150);
        sort->IsButton = sort->IsPopupButton = true;
        sort->SetCaption(QStringLiteral("Sort by Name and Kind"));
        auto* held = addPiece(28);
        held->IsButton = true;
        held->SetIcon(
            std::make_shared<DualPicture>(QImage(), PictureDrawing::SystemImage(QStringLiteral("emblem-system"), 12)));
        held->SetDrawPressed(true);
        QObject::connect(held, &UtilityButtonBar::Opening, held, [held] { held->SetDarkModeInvertsIcon(false); });
        auto* segment = addPiece(120);
        // Alignment 1 is left.
        segment->SetCaptionAlignment(1);
        segment->SetCaption(QStringLiteral("12 items, 3 hidden"));
        // The pictures are read from the source tree in both sizes. The setting outlives this
        // method, which is possible because the lambda captures nothing; the test takes it back
        // once the window is gone.
        UtilityButtonBarTesting::SetGripPictures([] {
            return std::make_pair(QImage(QStringLiteral(VANTREL_SOURCE_DIR "/resources/picBorderlessResizer.png")),
                                  QImage(QStringLiteral(VANTREL_SOURCE_DIR "/resources/picBorderlessResizer@2x.png")));
        });
        auto* grip = addPiece(16);
        grip->IsResizerHandle = true;
        grip->HasRightBorder = false;
        // The stretch takes the remaining width, so the pieces stay together on the left.
        utilityRow->addStretch(1);
        place(QStringLiteral("Utility bar"), utility);

        // Added straight to the grid across both columns and not through place, so the line is not
        // measured.
        grid->addWidget(new SeparatorLine(window.get()), row++, 0, 1, 2);
        auto* buttons = new QWidget(window.get());
        auto* buttonRow = new QHBoxLayout(buttons);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        buttonRow->addWidget(new ProgressWheel(buttons));
        buttonRow->addStretch(1);
        auto* disabled = new PushButton(QStringLiteral("Disabled"), buttons);
        disabled->setEnabled(false);
        buttonRow->addWidget(disabled);
        buttonRow->addWidget(new PushButton(QStringLiteral("OK"), buttons));
        place(QStringLiteral("Buttons"), buttons);

        // Until here the smart pointer owned the content; setCentralWidget makes the main window
        // its owner.
        QWidget* content = window.release();
        main->setCentralWidget(content);
        // The height hint counts the central widget, so it is asked for only after that is set.
        // The height then leaves room for the rows.
        main->resize(520, main->sizeHint().height());
        return main;
    }

    // Every control placed in the gallery, and its caption's label.
    std::vector<std::pair<QString, QPointer<QWidget>>> mPlaced;
    // A field that shows only its placeholder.
    QPointer<QWidget> mPlaceholder;
};

// Relative luminance from 0 for black to 1 for white. Each channel is made linear before
// weighting, so a half-bright grey gives about 0.21, not 0.5.
double GalleryLuminance(const QColor& color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// What a person sees of a control: how many colours it shows and the
// contrast between its darkest and lightest colour (1 for a flat area; text
// that reads well on its ground gives 4.5 or more).
struct GalleryLook {
    int Colours = 0;
    double Contrast = 1;
};

// The extremes start reversed, so the first pixel sets both. An empty image leaves them so and
// gives 0 colours and a contrast of about 0.05, which fails both of the test's limits.
GalleryLook GalleryLookOf(const QImage& part)
{
    QSet<QRgb> colours;
    double darkest = 1;
    double lightest = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QColor colour = part.pixelColor(x, y);
            colours.insert(colour.rgb());
            const double luminance = GalleryLuminance(colour);
            darkest = std::min(darkest, luminance);
            lightest = std::max(lightest, luminance);
        }
    }
    // The 0.05 keeps the division defined for pure black: black and white give 1.05 / 0.05 = 21, a
    // flat area gives 1.
    return {int(colours.size()), (lightest + 0.05) / (darkest + 0.05)};
}

} // namespace

// Each look runs through the same steps: set the palette, install the appearance, build and show
// the gallery, measure it, then undo it all before the next look.
TEST_F(ControlsGalleryTest, EveryControlInLightAndDarkPalettes)
{
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    // The palette the application starts with serves as the light look and is restored at the end.
    const QPalette light = QApplication::palette();
    const struct {
        const char* Name;
        QPalette Palette;
    } looks[] = {{"light", light}, {"dark", DarkPalette()}};
    // As the program does: the desktop's colours, made readable.
    ReadablePalette::Follow();
    for (const auto& look : looks) {
        // The palette is set before the gallery is built, so controls that read their colours
        // while being constructed get the right ones.
        QApplication::setPalette(look.Palette);
        // The custom-drawn controls ask the appearance service.
        auto appearance = std::make_unique<Platform::Sim::SimAppearance>();
        // Dark or light is worked out from the window colour, so the service cannot disagree with
        // the palette: the dark look's 0x2b is 43, well below 128.
        appearance->SetDark(look.Palette.color(QPalette::Window).lightness() < 128);
        // Install hands back the service that was there before; it is kept so that it can return
        // below.
        auto previous = Platform::ServiceSlot<Platform::Appearance>::Install(std::move(appearance));
        auto window = Gallery();
        window->show();
        // Makes the window the active one, so the controls are drawn in their active look.
        QApplication::setActiveWindow(window.get());
        const QImage shot = window->grab().toImage();
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/controls-gallery-%1.png").arg(QLatin1String(look.Name))));
        // The window's own background shows the palette it was drawn in.
        EXPECT_EQ(shot.pixelColor(2, shot.height() - 3), look.Palette.color(QPalette::Window)) << look.Name;
        // Each control is drawn (not one flat area) with something on it that
        // stands out from its ground as well as text must.
        const qreal scale = shot.devicePixelRatio();
        for (const auto& [caption, control] : mPlaced) {
            // A null pointer means the control was destroyed after it was placed; stopping here
            // avoids using it below.
            ASSERT_TRUE(control) << caption.toStdString();
            const QRect area(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            // The grab is in device pixels while the layout is in points. At a scale of 1.5 a
            // control at 10 with height 23 reaches from 15 to 49.5, and the rectangle is widened
            // outward to 50 so that no edge is lost.
            const QRect pixels = QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toAlignedRect();
            const GalleryLook seen = GalleryLookOf(shot.copy(pixels));
            // A flat area has one colour and a bare outline on its ground two, so three asks for
            // something more.
            EXPECT_GE(seen.Colours, 3) << look.Name << ": " << caption.toStdString() << " is not drawn";
            EXPECT_GE(seen.Contrast, 4.5) << look.Name << ": " << caption.toStdString() << " is hard to read";
        }
        // The placeholder alone, inside the field's frame, against the field.
        ASSERT_TRUE(mPlaceholder);
        // Four points are cut from each side to leave out the frame, whose own contrast could
        // otherwise hide a faint text.
        const QRect inner =
            QRect(mPlaceholder->mapTo(window.get(), QPoint(0, 0)), mPlaceholder->size()).adjusted(4, 4, -4, -4);
        const GalleryLook hint = GalleryLookOf(
            shot.copy(QRectF(QPointF(inner.topLeft()) * scale, QSizeF(inner.size()) * scale).toAlignedRect()));
        // The dark palette's placeholder, 0x55 on 0x1e, has a contrast of only about 2.2. The
        // check can pass there only if ReadablePalette has lifted that colour.
        EXPECT_GE(hint.Contrast, 4.5) << look.Name << ": the placeholder is hard to read";
        // Entries left over would be null pointers once the window is gone, and the next look
        // would stop at the first of them.
        mPlaced.clear();
        // The window goes first, so its controls are gone before the service and the grip pictures
        // they use are taken back.
        window.reset();
        Platform::ServiceSlot<Platform::Appearance>::Install(std::move(previous));
        UtilityButtonBarTesting::SetGripPictures({});
    }
    // Later tests in this process get the palette they would have had without this one.
    QApplication::setPalette(light);
}
