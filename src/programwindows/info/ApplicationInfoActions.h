#pragma once

#include <QList>
#include <QString>

#include <functional>

// What the Info window's toolbar offers for the facts of the shown
// application or process: which buttons are enabled, what the hide/show
// button says, and the command word of each button.
namespace ApplicationInfoActions {

struct Button {
    QString Identifier;
    bool Enabled = false;
    // Why the button is off whatever is shown; its tooltip then.
    QString Refusal;
};

struct ApplicationFacts {
    bool Available = false;             // a reference that is not missing
    bool CanManage = false;             // the followed instance passed its check
    bool HasInstance = false;           // an instance is followed
    bool InstanceIsFileManager = false; // never quit from here
    bool CanSample = false;
    bool SampleRunning = false;
    QString SampleRefusal; // the session's sentence refusing Sample
};

// Open, Reveal, Hide/Show, Quit, Force Quit, Sample, in the order set.
QList<Button> ApplicationButtons(const ApplicationFacts& facts);
// Reveal, Copy PID, Quit, Force Quit, then Sample; allows answers whether
// the process catalogue allows a command word for the process, refuses the
// session's sentence refusing it (empty when none).
QList<Button> ProcessButtons(bool hasProcess, const std::function<bool(const QString&)>& allows,
                             const std::function<QString(const QString&)>& refuses, bool canSample, bool sampleRunning);

struct Visibility {
    QString Caption;
    QString Symbol;
};
// "Show" with "view-visible" for a hidden instance, else "Hide" with "view-hidden".
Visibility VisibilityFor(bool hidden);

// The command word of a toolbar item ("btnOpen" gives "open"); empty for
// any other identifier.
QString CommandFor(const QString& identifier);

} // namespace ApplicationInfoActions
