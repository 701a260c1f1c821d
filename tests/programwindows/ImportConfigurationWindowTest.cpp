/*
 * Runs the import window through its three states: asking for a file, previewing a configuration,
 * and reporting that it was imported. A document is handed over by Configure or read through the
 * simulated file dialog, the window builds a preview from it, and RequestImport applies that
 * preview to ApplicationCatalog later, from the event loop. That is why the tests wait for IsBusy
 * or IsComplete before they look at the result. A simulated status item can hold an import back,
 * and the last tests check label heights and layout.
 */
#include "programwindows/configimport/ImportConfigurationWindow.h"
#include "catalog/CatalogImport.h"
#include "catalog/ConfigImportPreview.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/table/SidebarTable.h"
#include "core/DebugLog.h"
#include "platform/sim/SimFileDialogs.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/AccessibleText.h"
#include "support/CatalogFixture.h"
#include "support/EventLoop.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

using TestSupport::Spin;
using TestSupport::WaitUntil;

class ImportWindow : public TestSupport::CatalogFixture {
protected:
    void SetUp() override
    {
        TestSupport::CatalogFixture::SetUp();
        Dialogs = &TestSupport::FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
        ApplicationCatalog::Load();
        StatusMenuItemTesting::SetStatusItem(&mStatusItem);
    }
    void TearDown() override
    {
        // The window goes first, while the status item and the catalog's surroundings still exist.
        // The pointer is null if no window was opened or it has already been deleted, and deleting
        // null does nothing.
        delete mWindow.data();
        StatusMenuItemTesting::SetStatusItem(nullptr);
        TestSupport::CatalogFixture::TearDown();
    }

    // Configures the window before showing it, so it comes up in its final state. Call it once per
    // test: a second call would overwrite mWindow, and TearDown would then delete the newer window
    // alone.
    ImportConfigurationWindow* Open(const MenuConfigurationTransfer::DocumentRef& document, const QString& failure = {})
    {
        mWindow = new ImportConfigurationWindow();
        mWindow->Configure(document, failure);
        mWindow->Show(QString(), true);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(WaitUntil([this] { return mWindow->isVisible(); }));
        return mWindow;
    }

    MenuConfigurationTransfer::DocumentRef Document(const QVariantList& pins, const QVariantList& exclusions = {})
    {
        auto document = std::make_shared<MenuConfigurationDocument>();
        document->Pins = pins;
        document->Exclusions = exclusions;
        return document;
    }

    // Makes a real bundle and the record that points to it, so that the preview finds the item
    // available. "Mail" gives Apps/Mail.app with the identifier org.example.mail.
    QVariantMap AppRecord(const QString& name, const QString& label = QString())
    {
        const QString path = MakeApp(QStringLiteral("Apps/%1.app").arg(name),
                                     QStringLiteral("org.example.") + name.toLower(), name);
        return {{"kind", "application"},
                {"path", path},
                {"bundleIdentifier", "org.example." + name.toLower()},
                {"label", label}};
    }

    // Finds the segment by its tag, so the tests do not depend on the order of the segments. An
    // unknown tag is reported as a failure, since the false returned for it could otherwise
    // satisfy an EXPECT_FALSE.
    bool Enabled(const char* tag) const
    {
        SegmentedButton* actions = mWindow->segImportActions();
        for (int i = 0; i < actions->SegmentCount(); ++i) {
            if (actions->SegmentAt(i)->TagText() == QLatin1String(tag)) {
                return actions->SegmentAt(i)->isEnabled();
            }
        }
        ADD_FAILURE() << "no segment " << tag;
        return false;
    }
    QString Caption(const char* tag) const
    {
        SegmentedButton* actions = mWindow->segImportActions();
        for (int i = 0; i < actions->SegmentCount(); ++i) {
            if (actions->SegmentAt(i)->TagText() == QLatin1String(tag)) {
                return actions->SegmentAt(i)->text();
            }
        }
        return QString();
    }
    // 0 is the preview, 1 the message shown in its place, and 2 the report of a finished import.
    int Page() const { return mWindow->panImportState()->currentIndex(); }
    // Row 0 merges into the current menu and row 1 replaces it.
    void ChooseMode(int row) { mWindow->popImportMode()->setCurrentIndex(row); }

    Platform::Sim::SimFileDialogs* Dialogs = nullptr;
    TrayStatusItem mStatusItem;
    // A QPointer turns null by itself when the window is deleted elsewhere, so TearDown cannot
    // delete it twice.
    QPointer<ImportConfigurationWindow> mWindow;
};

TEST_F(ImportWindow, WithoutAFileTheWindowAsksForOne)
{
    Open(nullptr);
    EXPECT_EQ(mWindow->windowTitle(), QStringLiteral("Import Menu"));
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(mWindow->lblImportError()->text(),
              QStringLiteral("Choose a Vantrel configuration file to review before importing."));
    EXPECT_TRUE(Enabled("choose"));
    EXPECT_TRUE(Enabled("close"));
    EXPECT_FALSE(Enabled("import"));
    EXPECT_FALSE(mWindow->popImportMode()->isEnabled());
    EXPECT_EQ(Caption("close"), QStringLiteral("Cancel"));

    // A document with a failure text shows the text and builds no preview.
    mWindow->Configure(Document({}), QStringLiteral("Broken file."));
    EXPECT_EQ(mWindow->lblImportError()->text(), QStringLiteral("Broken file."));
    EXPECT_EQ(mWindow->Preview(), nullptr);
}

TEST_F(ImportWindow, APreviewShowsItsCountsAndLinesAndMerges)
{
    const QVariantMap mail = AppRecord(QStringLiteral("Mail"), QStringLiteral("Mine"));
    // One application with a label of its own and one separator: this is where the summary's three
    // ones come from, and it gives the list its two rows.
    Open(Document({mail, QVariantMap{{"kind", "separator"}}}));
    ASSERT_EQ(Page(), 0);
    EXPECT_EQ(mWindow->lblImportSummary()->text(),
              QStringLiteral("1 application or file, 0 folders, 1 custom label, 1 separator, 0 exclusions\n0 "
                             "unavailable items. Nothing changes until you click Import Menu."));
    SidebarTable* list = mWindow->lstImportDetails();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->toolTip(), list->item(0, 0)->text());
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Imported items"));
    EXPECT_TRUE(Enabled("import"));
    EXPECT_FALSE(mWindow->ReplaceSelected());

    // While the status menu is open the import waits, busy but closable.
    mStatusItem.SetTrackingForTesting(true);
    mWindow->RequestImport();
    Spin(120);
    // Tried while the menu is open, however late its timer: the checks
    // below are of a request that waits, not of one not yet run.
    TestSupport::RunPendingCalls();
    // Nothing is stored yet, though the request has been tried. The window counts as busy while it
    // waits, which locks the file choice and the mode but not the way out.
    EXPECT_TRUE(ApplicationCatalog::State().mPins.isEmpty());
    EXPECT_TRUE(mWindow->IsBusy());
    EXPECT_TRUE(Enabled("close"));
    EXPECT_FALSE(Enabled("choose"));
    EXPECT_FALSE(mWindow->popImportMode()->isEnabled());
    mStatusItem.SetTrackingForTesting(false);
    ASSERT_TRUE(WaitUntil([this] { return mWindow->IsComplete(); }));
    EXPECT_EQ(ApplicationCatalog::State().mPins.size(), 1);
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(mWindow->lblImportComplete()->text(),
              QStringLiteral("Your menu was merged.\nThe imported configuration is now saved."));
    EXPECT_EQ(Caption("close"), QStringLiteral("Done"));
    EXPECT_TRUE(Enabled("choose"));
    EXPECT_FALSE(Enabled("import"));
}

TEST_F(ImportWindow, AReaderHearsWhatTheListAndTheChoiceAre)
{
    Open(Document({AppRecord(QStringLiteral("Mail"), QString())}));
    EXPECT_EQ(TestSupport::AccessibleName(mWindow->lstImportDetails()), QStringLiteral("Imported items"));
    EXPECT_EQ(TestSupport::AccessibleLabels(mWindow->popImportMode()), QStringList{QStringLiteral("Import:")});
}

// A detail line longer than the list is not cut: the list scrolls sideways,
// by its scroll bar and by the arrow keys.
TEST_F(ImportWindow, ALongDetailLineIsReadInFullByScrollingSideways)
{
    // Two folder names of 40 letters make the path, and with it the detail line, wider than the
    // list.
    const QString folders = QString(40, QLatin1Char('d')) + QLatin1Char('/') + QString(40, QLatin1Char('e'));
    const QString path = MakeApp(QStringLiteral("Apps/%1/Mail.app").arg(folders), QStringLiteral("org.example.mail"),
                                 QStringLiteral("Mail"));
    Open(Document({QVariantMap{
        {"kind", "application"}, {"path", path}, {"bundleIdentifier", "org.example.mail"}, {"label", ""}}}));
    SidebarTable* list = mWindow->lstImportDetails();
    ASSERT_EQ(list->rowCount(), 1);
    const QString line = list->item(0, 0)->text();
    ASSERT_TRUE(line.contains(path));
    const int advance = QFontMetrics(list->font()).horizontalAdvance(line);
    // A precondition: a line that fits would leave nothing to scroll, and the checks below would
    // say nothing.
    ASSERT_GT(advance, list->viewport()->width()) << "the line is longer than the list";
    EXPECT_GT(list->columnWidth(0), advance);
    QScrollBar* sideways = list->horizontalScrollBar();
    // The scroll range is worked out when the list is laid out, so it may still be 0 right after
    // opening.
    ASSERT_TRUE(WaitUntil([sideways] { return sideways->maximum() > 0; })) << "the list cannot scroll sideways";
    EXPECT_EQ(sideways->value(), 0);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(list, &right);
    EXPECT_GT(sideways->value(), 0);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(list, &left);
    EXPECT_EQ(sideways->value(), 0);

    // A wider window gives the column at least its own width.
    mWindow->resize(mWindow->width() + 400, mWindow->height());
    EXPECT_TRUE(WaitUntil([list] { return list->columnWidth(0) >= list->viewport()->width(); }));
}

TEST_F(ImportWindow, ReplaceIsChosenAnewForEachFile)
{
    Open(Document({AppRecord(QStringLiteral("A"))}));
    ChooseMode(1);
    EXPECT_TRUE(mWindow->ReplaceSelected());
    EXPECT_TRUE(mWindow->lblImportModeHelp()->text().startsWith(QStringLiteral("Replace removes")));
    // A new file puts the mode back to merging, even in the same window. If Replace carried over,
    // the next file could wipe the current menu without being asked to.
    mWindow->Configure(Document({}), QString());
    EXPECT_FALSE(mWindow->ReplaceSelected());
    EXPECT_EQ(mWindow->lstImportDetails()->rowCount(), 1);
    // An empty configuration gets one explaining row, so a row count of 1 does not mean there is
    // an item to import. The row has no tooltip, unlike a real detail line.
    EXPECT_EQ(mWindow->lstImportDetails()->item(0, 0)->text(),
              QStringLiteral("This configuration contains no saved menu items."));
    EXPECT_TRUE(mWindow->lstImportDetails()->item(0, 0)->toolTip().isEmpty());

    mWindow->Configure(Document({AppRecord(QStringLiteral("B"))}), QString());
    ChooseMode(1);
    mWindow->RequestImport();
    ASSERT_TRUE(WaitUntil([this] { return mWindow->IsComplete(); }));
    EXPECT_EQ(mWindow->lblImportComplete()->text(),
              QStringLiteral("Your menu was replaced.\nThe imported configuration is now saved."));
}

TEST_F(ImportWindow, ARecoveryPreviewImportsOnlyAsReplace)
{
    // Stores a schema value that the catalog cannot read. SetUp has already loaded the catalog, so
    // it must be reset after this, and before the window builds its preview, for the value to be
    // noticed.
    Domain().Seed(QStringLiteral("com.brenvikapps.vantrel"), ApplicationCatalog::kSchemaKey,
                  Platform::PlistValue::FromInteger(9));
    ApplicationCatalogTesting::Reset();
    Open(Document({AppRecord(QStringLiteral("A"))}));
    const QString note = QStringLiteral("The current saved menu could not be read. Choose Replace Current Menu to "
                                        "explicitly restore it from this file.");
    ASSERT_TRUE(mWindow->Preview() && mWindow->Preview()->IsRecovery());
    EXPECT_FALSE(Enabled("import"));
    EXPECT_EQ(mWindow->lblImportInlineError()->text(), note);
    // Called directly, past the disabled segment: the request itself must be refused too, and at
    // once, so the window does not become busy.
    mWindow->RequestImport();
    EXPECT_FALSE(mWindow->IsBusy());
    ChooseMode(1);
    EXPECT_TRUE(Enabled("import"));
    EXPECT_TRUE(mWindow->lblImportInlineError()->text().isEmpty());
    ChooseMode(0);
    EXPECT_FALSE(Enabled("import"));
    EXPECT_EQ(mWindow->lblImportInlineError()->text(), note);
}

TEST_F(ImportWindow, AFailedImportRefreshesThePreviewAndSaysWhy)
{
    Open(Document({AppRecord(QStringLiteral("A"))}));
    // Pinned after the preview was made, so the menu is no longer the one the preview was worked
    // out against, and the import must refuse to apply it.
    Pin(MakeApp(QStringLiteral("Apps/Other.app"), QStringLiteral("org.example.other")));
    mWindow->RequestImport();
    ASSERT_TRUE(WaitUntil([this] { return !mWindow->IsBusy(); }));
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(mWindow->lblImportInlineError()->text(),
              QStringLiteral("The configuration was not imported. The current menu changed after this preview. "
                             "Review the updated preview and click Import again.\nThe preview has been refreshed. "
                             "Review it, then click Import Menu again to retry."));
    EXPECT_TRUE(Enabled("import"));
    // Changing the mode clears the message about the failed try, but the refreshed preview stays
    // usable.
    ChooseMode(1);
    EXPECT_TRUE(mWindow->lblImportInlineError()->text().isEmpty());
    // The refreshed preview applies.
    mWindow->RequestImport();
    ASSERT_TRUE(WaitUntil([this] { return mWindow->IsComplete(); }));
}

TEST_F(ImportWindow, ChoosingAnotherFile)
{
    Open(Document({AppRecord(QStringLiteral("A"))}));
    // Kept to compare the pointer itself: after a cancelled choice it must be the same preview,
    // not an equal one built again.
    const auto before = mWindow->Preview();
    // Cancelled: nothing changes.
    mWindow->RequestChooseFile();
    ASSERT_TRUE(WaitUntil([this] { return !mWindow->IsBusy(); }));
    EXPECT_EQ(mWindow->Preview(), before);
    EXPECT_EQ(Page(), 0);

    // A file that fails to read shows its sentence.
    Dialogs->QueueOpenAnswer({MakeFile(QStringLiteral("bad.json"), "{")});
    mWindow->RequestChooseFile();
    ASSERT_TRUE(WaitUntil([this] { return !mWindow->IsBusy(); }));
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(mWindow->lblImportError()->text().startsWith(QStringLiteral("The configuration is not valid JSON. ")));

    // A re-configuration while the panel is open wins over the chosen file.
    const auto shellDocument = Document({});
    // Runs while the panel is open, before its answer comes back. The chosen file is a valid one,
    // so if it is not taken over, the reason is the new configuration and not a failure to read
    // it.
    Dialogs->WhileNextOpenPanel([&] { mWindow->Configure(shellDocument, QString()); });
    Dialogs->QueueOpenAnswer({MakeFile(QStringLiteral("ok.json"),
                                       "{\"format\": \"com.brenvikapps.vantrel.menu-configuration\", \"version\": 2, "
                                       "\"pins\": [{\"kind\": \"separator\"}], \"exclusions\": []}")});
    mWindow->RequestChooseFile();
    ASSERT_TRUE(WaitUntil([this] { return !mWindow->IsBusy(); }));
    EXPECT_EQ(mWindow->Document(), shellDocument);
    // The chosen file has one separator and the document given meanwhile has none, so 0 shows
    // which of the two the preview was built from.
    EXPECT_EQ(mWindow->Preview()->SeparatorCount(), 0);
}

TEST_F(ImportWindow, ClosingDropsAWaitingImport)
{
    Open(Document({AppRecord(QStringLiteral("A"))}));
    mStatusItem.SetTrackingForTesting(true);
    mWindow->RequestImport();
    Spin(50);
    TestSupport::RunPendingCalls(); // tried, and waiting for the menu
    mWindow->RequestClose();
    // Ends what the import was waiting for. A request that had outlived the close would go ahead
    // now and add a pin.
    mStatusItem.SetTrackingForTesting(false);
    Spin(80);
    // A try still pending runs now rather than after the check.
    TestSupport::RunPendingCalls();
    EXPECT_TRUE(ApplicationCatalog::State().mPins.isEmpty());
}

// Laid out, every label is as high as its text needs: the window's own
// check, run as it opens, finds nothing, nor with a preview's texts.
TEST_F(ImportWindow, NoControlIsOffTheHeightItsContentNeeds)
{
    DebugLogging::ClearDebugLog();
    Open(nullptr);
    // Picks the lines about wrong heights out of the log. They are returned as one text, so a
    // failed comparison with "" prints the controls concerned.
    const auto offHeights = [] {
        QStringList off;
        for (const QString& line : DebugLogging::LogLines()) {
            if (line.contains(QStringLiteral(" pixels high where its content needs "))) {
                off << line;
            }
        }
        return off.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(offHeights(), "");

    mWindow->Configure(Document({AppRecord(QStringLiteral("Mail"), QStringLiteral("Mine"))}), QString());
    TestSupport::RunPendingCalls();
    ASSERT_EQ(mWindow->panImportState()->currentIndex(), 0);
    // Cleared again, so that the second check sees nothing but what the loop below reports for the
    // preview's texts.
    DebugLogging::ClearDebugLog();
    for (QWidget* control : WindowBase::ControlsOf(mWindow)) {
        // Controls on the pages not shown are passed over, as the check here is of what the
        // preview page lays out.
        if (control->isVisible()) {
            WindowBase::DebugCheckControlHeights(control);
        }
    }
    EXPECT_EQ(offHeights(), "");
}

TEST_F(ImportWindow, TheLayoutFollowsTheWindowSize)
{
    // A real menu bar above the content; the sizes given are the content's.
    TestSupport::WindowMenuTree menus;
    // The menu tree must exist before the window is made, so that the window opens with its menu
    // bar.
    Open(nullptr);
    // The menu bar takes its height from the window, so the content has its proper size only once
    // the bar is visible.
    ASSERT_TRUE(WaitUntil([this] { return mWindow->menuWidget() && mWindow->menuWidget()->isVisible(); }));
    // Each size fits on the test screen (800 by 800) where the window stands:
    // a bigger one would be shrunk by the round that keeps windows on screen,
    // as soon as its timer ran.
    for (const QSize size : {QSize(720, 580), QSize(640, 570), QSize(752, 660)}) {
        SCOPED_TRACE(size.width());
        // The first size is the one the window opens with. Leaving it alone tests the opening
        // layout without a resize before it.
        if (size != QSize(720, 580)) { // as opened first
            mWindow->SetWidth(size.width());
            mWindow->SetHeight(size.height());
        }
        // Whatever layout is still pending has run; a loaded machine may
        // take a while to give the window its new size.
        TestSupport::RunPendingCalls();
        const QWidget* content = mWindow->centralWidget();
        // The result of the wait is not used: if the size is not reached in time, the comparison
        // below fails and prints both sizes.
        WaitUntil([&] {
            TestSupport::RunPendingCalls();
            return content->size() == size;
        });
        Spin(5);
        EXPECT_EQ(content->size(), size);
        const int w = size.width() - 40;
        const int h = size.height();
        // The controls sit in nested panels, so their positions are mapped to the content before
        // they are compared.
        const auto frame = [content](QWidget* control) {
            return QRect(control->mapTo(content, QPoint(0, 0)), control->size());
        };
        // At 720 by 580 the width w is 680, the panel is 580 - 120 = 460 high and the list 460 -
        // 232 = 228, so the mode popup starts at 120 + 228 + 15 = 363. The minimums of 396 and 174
        // are not reached by the three sizes; the lowest, 570, still gives 450 and 218.
        const int panelHeight = std::max(396, h - 120);
        const int listHeight = std::max(174, panelHeight - 232);
        EXPECT_EQ(frame(mWindow->panImportState()), QRect(20, 56, w, panelHeight));
        EXPECT_EQ(frame(mWindow->lstImportDetails()), QRect(20, 120, w, listHeight));
        EXPECT_EQ(frame(mWindow->popImportMode()).top(), 120 + listHeight + 15);
        EXPECT_EQ(frame(mWindow->lblImportInlineError()).top(), 120 + listHeight + 18 + 84);
        // The message stands in the middle of the panel, as high as its text.
        const QRect message = frame(mWindow->lblImportError());
        // One unit of difference is allowed in the vertical middle below, since halving an odd
        // height rounds.
        EXPECT_EQ(message.left(), 40);
        EXPECT_EQ(message.width(), w - 40);
        EXPECT_LE(std::abs(message.center().y() - (56 + panelHeight / 2)), 1);
        // The action bar ends 20 points above the window's bottom edge.
        const QRect actions(mWindow->segImportActions()->mapTo(mWindow, QPoint(0, 0)),
                            mWindow->segImportActions()->size());
        // Measured in the window and not in the content. QRect::bottom() is top + height - 1, the
        // last row inside the rectangle, so one more is taken off to get the gap beneath it.
        EXPECT_EQ(mWindow->height() - actions.bottom() - 1, 20);
    }
}

} // namespace
