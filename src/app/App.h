#pragma once

#include <QApplication>

// The one application object.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    // The running application object; null before it is made.
    static App* Instance();

    static QString BundleIdentifier() { return QStringLiteral("com.brenvikapps.vantrel"); }
    QString Version() const { return applicationVersion(); }

    // Set only when a start-up step failed, just before the program quits.
    bool QuitWithoutSaving = false;

    // The preferences-loaded broadcast.
    void EventLoadedPrefs();
};
