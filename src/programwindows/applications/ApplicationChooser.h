#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

// The installed applications a person can pin, by the names and icons the
// desktop shows for them; what is chosen comes back as the entries' paths.
// A modal dialog that types to filter, takes arrows and Return, and offers
// the open panel as the other way.
class ApplicationChooser : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        QString Name;
        QString Path;
        QString Identifier;
        QIcon Icon;
    };

    explicit ApplicationChooser(QWidget* parent = nullptr);

    // What the desktop offers to pin: the installed entries shown in its
    // menus, the program itself left out, by name without regard to case.
    static QList<Choice> InstalledChoices();

    // The chosen paths in the list's order, of the rows the filter shows.
    QStringList ChosenPaths() const;
    QLineEdit* Filter() const { return mFilter; }
    QListWidget* List() const { return mList; }
    // Whether the user asked for the open panel instead.
    bool WantsFiles() const { return mWantsFiles; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ApplyFilter();
    void UpdateButtons();

    QLineEdit* mFilter = nullptr;
    QListWidget* mList = nullptr;
    QPushButton* mAdd = nullptr;
    bool mWantsFiles = false;
};
