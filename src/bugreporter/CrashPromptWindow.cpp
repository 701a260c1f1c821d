/*
 * Builds and runs the prompt offered after a crashed run. ShowAfterCrashedRun takes the crash flag
 * and the saved log reference out of the preferences, then has ConfigureControls fill the window
 * that the constructor laid out. CrashLogText turns the reference into the log's text or a
 * sentence explaining why there is none. That text is what the Report button passes to the
 * interactive report window, while the other two buttons close the prompt without a report.
 */
#include "bugreporter/CrashPromptWindow.h"

#include "bugreporter/BugReporterWindows.h"
#include "bugreporter/DebugLogListWindow.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/text/TextAreaUndo.h"
#include "core/CorePreferences.h"
#include "files/CorePreferencesSmartFile.h"
#include "files/FileItems.h"
#include "foundation/SystemQueries.h"
#include "platform/ProductIdentity.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CrashPromptWindow::CrashPromptWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Report Crash"));
    // A small window of its own: no menu bar, the bar's keys still work.
    ShowsMainMenu = false;
    resize(600, 500);
    setMinimumSize(600, 500);
    setMaximumSize(32000, 32000);
    CreateControls();
}

// Lays out a grid of two columns: the icon on the left across the two text rows, and on the right
// the headline, the advice, the log and the buttons. The window's slots are connected last, when
// the buttons exist.
void CrashPromptWindow::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(20, 14, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);

    mIcon = new ApplicationIconCanvas(content);
    mIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    mIcon->setFixedSize(64, 64);
    mIcon->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(mIcon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);

    // The ^0 stands for the program's name until ConfigureControls fills it in.
    mBigInfo =
        new QLabel(QStringLiteral("^0 reported a crash last time it was run. Would you like to report this crash?"),
                   content);
    mBigInfo->setObjectName(QStringLiteral("lblBigInfo"));
    mBigInfo->setWordWrap(true);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    mBigInfo->setTextFormat(Qt::PlainText);
    QFont bold = mBigInfo->font();
    bold.setBold(true);
    mBigInfo->setFont(bold);
    grid->addWidget(mBigInfo, 0, 1);

    mSmallInfo = new QLabel(QStringLiteral("When reporting a crash, please include the exact steps necessary to "
                                           "reproduce this bug or we may not be able to isolate and fix it!"),
                            content);
    mSmallInfo->setObjectName(QStringLiteral("lblSmallInfo"));
    mSmallInfo->setWordWrap(true);
    mSmallInfo->setTextFormat(Qt::PlainText);
    QFont small = mSmallInfo->font();
    // Two points smaller than the default, so 13 becomes 11; a size of 2 or less is kept, since
    // subtracting would leave no positive size.
    small.setPointSizeF(small.pointSizeF() > 2 ? small.pointSizeF() - 2 : small.pointSizeF());
    mSmallInfo->setFont(small);
    grid->addWidget(mSmallInfo, 1, 1);

    mCrashLog = new TextAreaUndo(content);
    mCrashLog->setObjectName(QStringLiteral("txtCrashLog"));
    mCrashLog->setReadOnly(true);
    mCrashLog->setAccessibleName(QStringLiteral("Crash log"));
    // Log lines keep their own breaks and are scrolled sideways, which keeps columns in the
    // fixed-width font aligned.
    mCrashLog->setLineWrapMode(QTextEdit::NoWrap);
    mCrashLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mCrashLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed(SystemQueries::GetFixedWidthSystemFont());
    fixed.setStyleHint(QFont::Monospace);
    mCrashLog->setFont(fixed);
    grid->addWidget(mCrashLog, 2, 1);
    // Row 2 and column 1 take all spare space, so enlarging the window enlarges the log and not
    // the texts or buttons.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    mShowDebugLog = new QPushButton(QStringLiteral("Show Debug Log"), content);
    mShowDebugLog->setObjectName(QStringLiteral("btnShowDebugLog"));
    mIgnore = new QPushButton(QStringLiteral("Ignore"), content);
    mIgnore->setObjectName(QStringLiteral("btnIgnore"));
    mReport = new QPushButton(QStringLiteral("Report"), content);
    mReport->setObjectName(QStringLiteral("btnReport"));
    mReport->setDefault(true);
    buttons->addWidget(mShowDebugLog);
    buttons->addStretch(1);
    buttons->addWidget(mIgnore);
    buttons->addWidget(mReport);
    grid->addLayout(buttons, 3, 1);

    // The Tab key goes from Ignore to Report, Show Debug Log and then the log, which differs from
    // the order in which the widgets were made.
    setTabOrder(mIgnore, mReport);
    setTabOrder(mReport, mShowDebugLog);
    setTabOrder(mShowDebugLog, mCrashLog);

    connect(mReport, &QPushButton::clicked, this, &CrashPromptWindow::btnReport_Pressed);
    connect(mIgnore, &QPushButton::clicked, this, &CrashPromptWindow::btnIgnore_Pressed);
    connect(mShowDebugLog, &QPushButton::clicked, this, &CrashPromptWindow::btnShowDebugLog_Pressed);
}

CrashPromptWindow* CrashPromptWindow::ShowAfterCrashedRun()
{
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::GlobalCrashedLastRun)) {
        return nullptr;
    }
    // Has to be read before Remove below drops it from the preferences; the local pointer then
    // serves the prompt.
    const FileReference::Ptr reference = CorePreferences::GetPrefsSmartFileValue(PreferenceKeys::LastCrashReport);
    CorePreferences::SetPrefsValue(PreferenceKeys::GlobalCrashedLastRun, false);
    CorePreferences::Remove(PreferenceKeys::LastCrashReport);
    auto* prompt = new CrashPromptWindow();
    prompt->ConfigureControls(reference);
    prompt->Show(QString(), false);
    return prompt;
}

// A second call would replace the log text, but would find no ^0 left in the headline and leave it
// unchanged.
void CrashPromptWindow::ConfigureControls(const FileReference::Ptr& lastCrashReport)
{
    mBigInfo->setText(mBigInfo->text().replace(QStringLiteral("^0"), ProductIdentity::Name()));
    mCrashLog->SetText(CrashLogText(lastCrashReport));
}

// Goes through the ways a log can be missing, from no reference to an empty file, and returns a
// sentence for the first that applies. Where a path is known it follows on a line of its own, so
// the user can look for the file.
QString CrashPromptWindow::CrashLogText(const FileReference::Ptr& lastCrashReport) const
{
    if (!lastCrashReport) {
        return QStringLiteral("No crash log was found from the previous run.");
    }
    QFileInfo file = lastCrashReport->GetFile();
    if (file.filePath().isEmpty()) {
        return QStringLiteral("The saved crash log reference is invalid.");
    }
    // QFileInfo caches what it learned about a file; refreshing makes the checks below see the
    // disk as it is now.
    file.refresh();
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!file.exists()) {
        return QStringLiteral("A previous crash log was recorded, but the file is missing:\n") + path;
    }
    // exists() is true for a folder too, so this case needs its own test before reading.
    if (file.isDir()) {
        return QStringLiteral("A previous crash log was recorded, but the saved path points to a folder (not a "
                              "file):\n")
               + path;
    }
    QString content;
    if (!FileItems::ReadContentsDecoded(file, content, std::nullopt, false, true)) {
        return QStringLiteral("A previous crash log was recorded, but it could not be read:\n") + path;
    }
    // A file of nothing but spaces and line breaks counts as empty.
    if (content.trimmed().isEmpty()) {
        return QStringLiteral("A previous crash log file exists, but it is empty:\n") + path;
    }
    // Characters, not UTF-16 units: a pair that stands for one character
    // counts once and is never cut in two.
    if (content.size() > kMaxShownCharacters) {
        const QList<uint> characters = content.toUcs4();
        const qsizetype count = characters.size();
        if (count > kMaxShownCharacters) {
            // Keeps the end of the log: of 2,500,000 characters the first 500,000 are skipped and
            // the last 2,000,000 shown, below a notice with the full count and the path.
            const QString tail = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData())
                                                       + (count - kMaxShownCharacters),
                                                   kMaxShownCharacters);
            return QStringLiteral("Previous crash log is very large (") + QString::number(count)
                   + QStringLiteral(" chars). Showing the last ") + QString::number(kMaxShownCharacters)
                   + QStringLiteral(" chars.\nFile: ") + path + QStringLiteral("\n\n") + tail;
        }
    }
    return content;
}

void CrashPromptWindow::btnReport_Pressed()
{
    // The report gets the text as displayed, so a shortened log goes along with its notice. It is
    // read out before the prompt closes.
    BugReporterWindows::ShowInteractive(mCrashLog->Text());
    close();
}

void CrashPromptWindow::btnIgnore_Pressed()
{
    close();
}

void CrashPromptWindow::btnShowDebugLog_Pressed()
{
    close();
    DebugLogOpener::DebugLogShow();
}

// Qt ties Return to a default button only inside a QDialog, so this window maps the keys itself.
// Going through click() gives the same path as the mouse and does nothing while a button is
// disabled.
void CrashPromptWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        mReport->click();
        return;
    case Qt::Key_Escape:
        mIgnore->click();
        return;
    default:
        WindowBase::keyPressEvent(event);
    }
}
