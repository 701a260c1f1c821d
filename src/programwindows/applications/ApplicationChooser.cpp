/*
 * A dialog that lists installed applications under a search field and yields the paths of the
 * selected, visible rows. The constructor builds and connects the widgets, then calls Fill, which
 * takes its rows from InstalledChoices; typing runs ApplyFilter, and a changed selection runs
 * UpdateButtons. ChosenPaths decides what counts as chosen, for the Add button as for Return and
 * an activated row. "Choose Files" rejects the dialog with mWantsFiles set, and only that flag
 * tells it from Cancel.
 */
#include "programwindows/applications/ApplicationChooser.h"

#include "foundation/PlainText.h"
#include "platform/BundleInspector.h"
#include "platform/ProductIdentity.h"
#include "platform/Workspace.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Two applications can show the same name, so each row carries its path under this role.
constexpr int kPathRole = Qt::UserRole + 1;

// Names come from the entries: at most one line, cut where they are absurdly long.
QString ChoiceName(const Platform::BundleInfo& info)
{
    // Line breaks and runs of spaces become single spaces, so a name of blanks alone turns empty
    // and gives way to the identifier.
    QString name = info.Name.simplified();
    if (name.isEmpty()) {
        name = info.Identifier;
    }
    return name.left(256);
}

// A selected row's icon as it is: the style's selected tint would sink an
// icon of the highlight's colour into the row.
class PlainIconDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected) || option->icon.isNull()) {
            return;
        }
        const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
        // Rendered at the widget's pixel ratio to stay sharp: a 24 by 24 icon at ratio 2 asks for
        // 48 by 48 pixels. The same pixmap is then given for both modes, so none has to be derived
        // for the selected one.
        const QPixmap normal = option->icon.pixmap(option->decorationSize, ratio, QIcon::Normal);
        QIcon plain;
        plain.addPixmap(normal, QIcon::Normal);
        plain.addPixmap(normal, QIcon::Selected);
        option->icon = plain;
    }
};

} // namespace

ApplicationChooser::ApplicationChooser(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choose Applications"));
    setObjectName(QStringLiteral("ApplicationChooser"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Choose the applications to pin to your menu:"), this);
    prompt->setTextFormat(Qt::PlainText);
    layout->addWidget(prompt);
    mFilter = new QLineEdit(this);
    mFilter->setObjectName(QStringLiteral("txtFilter"));
    mFilter->setPlaceholderText(QStringLiteral("Search"));
    mFilter->setAccessibleName(QStringLiteral("Search applications"));
    mFilter->setClearButtonEnabled(true);
    layout->addWidget(mFilter);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("lstInstalledApplications"));
    mList->setAccessibleName(QStringLiteral("Installed applications"));
    mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mList->setIconSize(QSize(24, 24));
    mList->setUniformItemSizes(true);
    mList->setItemDelegate(new PlainIconDelegate(mList));
    prompt->setBuddy(mList);
    layout->addWidget(mList, 1);

    auto* buttons = new QDialogButtonBox(this);
    // With ResetRole the box emits neither accepted nor rejected for this button; its own handler
    // below closes the dialog.
    QPushButton* files = buttons->addButton(QStringLiteral("Choose Files\u2026"), QDialogButtonBox::ResetRole);
    files->setObjectName(QStringLiteral("btnChooseFiles"));
    // Push buttons in a dialog are auto-default unless told otherwise, and this one would then
    // take Return from Add while it has the focus.
    files->setAutoDefault(false);
    buttons->addButton(QDialogButtonBox::Cancel);
    mAdd = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    mAdd->setObjectName(QStringLiteral("btnAdd"));
    mAdd->setDefault(true);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(files, &QPushButton::clicked, this, [this] {
        // Set before reject, so the flag already holds when the dialog's end is signalled.
        mWantsFiles = true;
        reject();
    });
    connect(mFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(mList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(mList, &QListWidget::itemActivated, this, [this] {
        // accept is called directly here, past the disabled state of Add, so the check for an
        // empty choice has to be repeated.
        if (!ChosenPaths().isEmpty()) {
            accept();
        }
    });
    // Down from the search field goes on into the list.
    mFilter->installEventFilter(this);
    connect(mFilter, &QLineEdit::returnPressed, this, [this] {
        if (!ChosenPaths().isEmpty()) {
            accept();
        }
    });
    // Needs both mList and mAdd in place, as it ends by setting the state of Add.
    Fill();
    resize(420, 480);
}

QList<ApplicationChooser::Choice> ApplicationChooser::InstalledChoices()
{
    QList<Choice> choices;
    if (!Platform::ServiceSlot<Platform::BundleInspector>::IsInstalled()) {
        return choices;
    }
    // Icons are optional: without a workspace the rows are listed with none.
    const bool icons = Platform::ServiceSlot<Platform::Workspace>::IsInstalled();
    QSet<QString> seen;
    for (const Platform::BundleInfo& info : Platform::Bundles().InstalledApplications()) {
        // The program leaves itself out, whatever the letter case of its identifier. Duplicates go
        // by path, so two copies of one application in different places both stay.
        if (!info.IsBundle || info.BackgroundOnly || info.Path.isEmpty()
            || info.Identifier.compare(ProductIdentity::BundleIdentifier(), Qt::CaseInsensitive) == 0
            || seen.contains(info.Path)) {
            continue;
        }
        seen.insert(info.Path);
        Choice choice;
        choice.Name = ChoiceName(info);
        choice.Path = info.Path;
        choice.Identifier = info.Identifier;
        if (icons) {
            choice.Icon = Platform::TheWorkspace().IconForFile(info.Path);
        }
        choices.append(choice);
    }
    // Ignoring case gives Alpha, beta, Gamma, where a plain comparison would put beta last. Equal
    // names keep the order in which they were listed.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
    return choices;
}

bool ApplicationChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && mList->count() > 0) {
            mList->setFocus(Qt::TabFocusReason);
            // An existing selection is kept and only the focus moves. Otherwise the first visible
            // row is taken, since row 0 may be hidden by the search.
            if (mList->selectedItems().isEmpty()) {
                for (int row = 0; row < mList->count(); ++row) {
                    if (!mList->item(row)->isHidden()) {
                        mList->setCurrentRow(row);
                        break;
                    }
                }
            }
            // The key is used up here and does not reach the search field as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ApplicationChooser::Fill()
{
    for (const Choice& choice : InstalledChoices()) {
        // Given the list as parent, the item appends itself and belongs to the list, which deletes
        // it.
        auto* row = new QListWidgetItem(choice.Icon, choice.Name, mList);
        row->setData(kPathRole, choice.Path);
        row->setToolTip(PlainText::ToolTip(choice.Identifier));
    }
    if (mList->count() > 0) {
        // NoUpdate makes the first row current for the keyboard without selecting it, so nothing
        // is chosen in advance.
        mList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    UpdateButtons();
}

void ApplicationChooser::ApplyFilter()
{
    const QString text = mFilter->text().trimmed();
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < mList->count(); ++row) {
        QListWidgetItem* item = mList->item(row);
        const bool shown = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (!shown) {
            // A hidden row must not stay selected, or clearing the search would bring back a
            // choice the user had lost sight of.
            item->setSelected(false);
        } else if (!first) {
            first = item;
        }
    }
    // One match is what the user means: Return adds it.
    if (first && mList->selectedItems().isEmpty() && !text.isEmpty()) {
        // With several matches the first in list order is taken. A selection still in view is left
        // alone, and an empty search selects nothing.
        mList->setCurrentItem(first);
    }
    UpdateButtons();
}

void ApplicationChooser::UpdateButtons()
{
    mAdd->setEnabled(!ChosenPaths().isEmpty());
}

QStringList ApplicationChooser::ChosenPaths() const
{
    QStringList paths;
    for (int row = 0; row < mList->count(); ++row) {
        const QListWidgetItem* item = mList->item(row);
        // ApplyFilter hides a row before deselecting it, so a row can briefly be both selected and
        // hidden; it does not count then. Paths come in list order, not in the order of selection.
        if (item->isSelected() && !item->isHidden()) {
            paths.append(item->data(kPathRole).toString());
        }
    }
    return paths;
}
