/*
 * Asks a question in a stack-allocated QMessageBox and turns the pressed button into 1, -1 or 0.
 * Both public calls go through AskWithButtons and differ in which button is the default; it adds
 * the visible buttons, sets the texts, styles the labels and then blocks in exec until the user
 * answers.
 */
#include "windows/messages/MsgBox.h"

#include "windows/AccessibleRoot.h"
#include "windows/messages/MessageShownHook.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Icon kinds of the question dialog: 0 note, 1 caution, 2 stop, 3 question;
// any other value shows none.
QMessageBox::Icon IconForType(int iconType)
{
    switch (iconType) {
    case 0:
        return QMessageBox::Information;
    case 1:
        return QMessageBox::Warning;
    case 2:
        return QMessageBox::Critical;
    case 3:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

int AskWithButtons(int iconType, const QString& message, const QString& explanation, bool actionVisible,
                   const QString& actionCaption, bool cancelVisible, const QString& cancelCaption,
                   bool alternateVisible, const QString& alternateCaption, bool cancelIsDefault)
{
    QMessageBox dialog;
    dialog.setIcon(IconForType(iconType));

    QPushButton* action = nullptr;
    QPushButton* alternate = nullptr;
    if (actionVisible) {
        action = dialog.addButton(actionCaption, QMessageBox::AcceptRole);
        if (!cancelIsDefault) {
            dialog.setDefaultButton(action);
        }
    }
    if (cancelVisible) {
        QPushButton* cancel = dialog.addButton(cancelCaption, QMessageBox::RejectRole);
        // Escape then counts as Cancel and gives 0. Without a Cancel button Qt chooses for itself:
        // a lone action button becomes the escape button, so Escape gives 1.
        dialog.setEscapeButton(cancel);
        if (cancelIsDefault) {
            dialog.setDefaultButton(cancel);
        }
    }
    if (alternateVisible) {
        alternate = dialog.addButton(alternateCaption, QMessageBox::DestructiveRole);
    }

    dialog.setTextFormat(Qt::PlainText);
    dialog.setText(message);
    dialog.setInformativeText(explanation);
    // The explanation has a label of its own that would otherwise guess at
    // markup; questions quote outside names, so every text stays plain. The
    // question itself stands out in bold, set by font rather than markup.
    const auto labels = dialog.findChildren<QLabel*>();
    // This has to follow both setters, because QMessageBox creates the explanation's label in
    // setInformativeText and the question's label is recognised by its text. An explanation
    // identical to the question would turn bold as well.
    for (QLabel* label : labels) {
        label->setTextFormat(Qt::PlainText);
        // The empty check keeps an empty question from matching labels that merely have no text.
        if (!message.isEmpty() && label->text() == message) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
    }

    dialog.setWindowModality(Qt::ApplicationModal);
    MessageShownHook::Announce(&dialog);
    AccessibleRoot::EnsureBeforeMainLoop();
    dialog.exec();

    // A button that was not added leaves its pointer null, and clickedButton is null when the
    // dialog ended without a click. The null test keeps those two from matching, which would
    // report a hidden action as chosen.
    const QAbstractButton* pressed = dialog.clickedButton();
    if (pressed && pressed == action) {
        return 1;
    }
    if (pressed && pressed == alternate) {
        return -1;
    }
    return 0;
}

} // namespace

namespace MessageBoxes {

int MsgDialog(int iconType, const QString& message, const QString& explanation, bool actionVisible,
              const QString& actionCaption, bool cancelVisible, const QString& cancelCaption, bool alternateVisible,
              const QString& alternateCaption)
{
    return AskWithButtons(iconType, message, explanation, actionVisible, actionCaption, cancelVisible, cancelCaption,
                          alternateVisible, alternateCaption, false);
}

int MsgDialogCancelDefault(int iconType, const QString& message, const QString& explanation,
                           const QString& actionCaption, const QString& cancelCaption, bool alternateVisible,
                           const QString& alternateCaption)
{
    // Action and Cancel are both forced visible, so the default button set for Cancel is there in
    // each such question.
    return AskWithButtons(iconType, message, explanation, true, actionCaption, true, cancelCaption, alternateVisible,
                          alternateCaption, true);
}

} // namespace MessageBoxes
