#pragma once

#include <QObject>

class QAbstractItemView;

// The keys every list of the program answers as a desktop list does: Tab and
// Shift+Tab move to the next control rather than from cell to cell, and the
// Menu key and Shift+F10 open the row menu at the current row, not where the
// pointer happens to be. The menu comes as a context-menu event to the list's
// viewport, with the point in viewport coordinates, as a right click's does.
// Main thread only.
class ListKeyboard : public QObject {
    Q_OBJECT
public:
    // Applies the rules to the list; the rules go with it.
    static void Install(QAbstractItemView* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListKeyboard(QAbstractItemView* list);
    void OpenRowMenu(Qt::KeyboardModifiers modifiers);

    QAbstractItemView* mList = nullptr;
};
