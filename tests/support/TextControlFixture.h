#pragma once

#include "controls/MenuBarLookup.h"
#include "platform/Speech.h"
#include "platform/sim/SimSpeech.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// A shown host window for text controls, the menu bar's Edit items as
// plain actions that the controls find by name, and a fresh speech record.
class TextControlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                                 "EditFind", "FindNext", "FindPrevious", "SpeechStartSpeaking", "SpeechStopSpeaking"}) {
            auto* item = new QAction(QString::fromLatin1(name), host.get());
            item->setEnabled(false);
            items.insert(QString::fromLatin1(name), item);
        }
        MenuBarLookup::InstallLookup([this](const QString& name) { return items.value(name); });
        auto speech = std::make_unique<Platform::Sim::SimSpeech>();
        spoken = speech.get();
        Platform::ServiceSlot<Platform::Speech>::Install(std::move(speech));
    }
    void TearDown() override
    {
        MenuBarLookup::InstallLookup({});
        host.reset();
    }

    // Shows the host, which opens the controls on it.
    void Open() { host->show(); }

    // The names of the Edit items that are switched on now.
    QStringList Enabled() const
    {
        QStringList names;
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            if (it.value()->isEnabled()) {
                names << it.key();
            }
        }
        return names;
    }
    void DisableAll()
    {
        for (QAction* item : std::as_const(items)) {
            item->setEnabled(false);
        }
    }

    static void Focus(QWidget* control, bool in, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, reason);
        QApplication::sendEvent(control, &event);
    }

    // A key pressed and released on the control.
    static void KeyClick(QWidget* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                         const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(control, &release);
    }
    static void KeyClicks(QWidget* control, const QString& text)
    {
        for (const QChar c : text) {
            KeyClick(control, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        }
    }

    std::unique_ptr<QWidget> host;
    QMap<QString, QAction*> items;
    Platform::Sim::SimSpeech* spoken = nullptr;
};

} // namespace TestSupport
