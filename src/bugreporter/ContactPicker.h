#pragma once

#include "platform/Contacts.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class ContactPickerInterface;
class ContactsStore;

class QWidget;

// The contact picker: a pop-up list of the store's cards beside a control.
// A choice is checked against the store's access state and read afresh
// before the owner hears of it. Main thread only.
class ContactPicker : public QObject {
    Q_OBJECT
public:
    explicit ContactPicker(QObject* parent = nullptr);
    ~ContactPicker() override;

    // The owner told of a choice and of the closing; cleared by an owner that
    // goes first.
    ContactPickerInterface* xInterface = nullptr;
    bool HasBeenClosed = false;
    ContactsStore* Book() const { return xBook; }

    // Makes sure a store exists and asks it for access; then runs, once the
    // answer is in.
    void Setup(std::function<void()> then = {});

    // Pops the list up beside the rectangle of the view (edge 2: to its right).
    void showRelativeToRect(const QRect& rect, QWidget* view, int preferredEdge);
    void Close();
    // The pop-up, while shown.
    QMenu* Popup() const { return mMenu; }

    // The picker's events.
    void DidSelectContact(const Platform::ContactCard& contact);
    void DidClose();

private:
    void ReadChosenContact(const QString& identifier);
    void ReleaseBook();

    // Choices still waiting for the store's access answer.
    int mPendingSelections = 0;

    ContactsStore* xBook = nullptr;
    QPointer<QMenu> mMenu;
};
