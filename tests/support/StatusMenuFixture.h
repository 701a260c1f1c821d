/*
 * Builds the status menu over a simulated tray and turns it into plain strings that a test can
 * compare. SetUp swaps in the simulated services and hooks; Build then returns a menu, which Rows,
 * Find and Submenu read, filling it first where it is a TrayMenu. Messages and force quit
 * questions land in MenuMessages and Questions. ForceQuitAnswer and Flags are read at each call,
 * so a test may change them after SetUp.
 */
#pragma once

// The status menu against simulated services: a tray that shows the menu
// under the offscreen platform, the actions' fixture underneath, messages
// and the force quit question answered by the test.
#include "catalog/ApplicationCatalogTesting.h"
#include "core/CorePreferences.h"
#include "core/UserMessage.h"
#include "platform/sim/SimDesktopActions.h"
#include "platform/sim/SimStatusBar.h"
#include "statusmenu/MenuSymbols.h"
#include "statusmenu/MenuSymbolsTesting.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "statusmenu/TrayMenu.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/ActionsFixture.h"
#include "support/RecordedMessages.h"

#include <QMenu>

#include <memory>

namespace TestSupport {

class StatusMenuFixture : public ActionsFixture {
protected:
    void SetUp() override
    {
        ActionsFixture::SetUp();
        // The service slot owns the simulated tray; Tray only borrows it, so it must not be used
        // once another status bar is installed.
        Tray = &FreshSim<Platform::StatusBar, Platform::Sim::SimStatusBar>();
        CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowRunningApps, true);
        CorePreferences::SetPrefsDefaultValue(PreferenceKeys::ShowAppIcons, true);
        StatusMenuItemTesting::Reset();
        // A message brings the program forward first.
        FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
        auto messages = std::make_shared<RecordedMessages>();
        messages->OnShow = [this](const QString& text) { MenuMessages.append(text); };
        mProgramMessages = UserMessage::Install(std::move(messages));
        StatusMenuItemTesting::SetForceQuitAnswer([this](const QString& question) {
            Questions.append(question);
            return ForceQuitAnswer;
        });
        // A process without an entry in Flags gets 0, the default that QHash::value falls back to.
        MenuSymbolsTesting::SetWarningFlagsSource(
            [this](const ApplicationEntry& entry) { return Flags.value(entry.ProcessID); });
        // The status menu's own IsTracking decides from here on.
        AppRequests::Install({.ActivateProgram = {}, .MenuIsOpen = [] {
                                  // While no status item exists, the menu counts as closed.
                                  const TrayStatusItem* item = StatusMenuItem::eStatusItem();
                                  return item && item->IsTracking();
                              }});
    }

    void TearDown() override
    {
        // The message and warning flag hooks capture this fixture, so they are replaced before it
        // is destroyed; the base, set up first, is torn down last.
        StatusMenuItemTesting::Reset();
        UserMessage::Install(std::move(mProgramMessages));
        StatusMenuItem::SetProgramCommandHandler(nullptr);
        MenuSymbolsTesting::SetWarningFlagsSource(nullptr);
        ActionsFixture::TearDown();
    }

    // The menu's rows: captions, "---" for separators, ">" after a row with a
    // submenu and "(off)" after a disabled one.
    static void Fill(QMenu* menu)
    {
        if (auto* filled = qobject_cast<TrayMenu*>(menu)) {
            filled->EnsureFilled();
        }
    }

    static QStringList Rows(QMenu* menu)
    {
        Fill(menu);
        return ListedRows(menu);
    }

    // The same rows as the menu holds them now, unfilled or not.
    static QStringList ListedRows(QMenu* menu)
    {
        QStringList rows;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                rows.append(QStringLiteral("---"));
                continue;
            }
            // Qt menus write a literal ampersand as two. A disabled row "A && B" with a submenu is
            // thus listed as "A & B>(off)"; text() returns a copy, so the action keeps its
            // caption.
            QString row = action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
            if (action->menu()) {
                row += QLatin1Char('>');
            }
            if (!action->isEnabled()) {
                row += QStringLiteral("(off)");
            }
            rows.append(row);
        }
        return rows;
    }

    // Matches the caption without the markers Rows adds: "Help and Support", not "Help and
    // Support>". The first match wins; null means there is no such row.
    static QAction* Find(QMenu* menu, const QString& text)
    {
        Fill(menu);
        for (QAction* action : menu->actions()) {
            if (action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == text) {
                return action;
            }
        }
        return nullptr;
    }

    // Null stands both for a missing row and for one without a submenu; check it before passing it
    // to Rows, which calls into the menu.
    static QMenu* Submenu(QMenu* menu, const QString& text)
    {
        QAction* action = Find(menu, text);
        return action ? action->menu() : nullptr;
    }

    static QStringList StandardRows()
    {
        // clang-format off
        return {QStringLiteral("Processes…"),
                QStringLiteral("Organize Menu…"),
                QStringLiteral("Settings…"),
                QStringLiteral("---"),
                QStringLiteral("Help and Support>"),
                QStringLiteral("About Vantrel…"),
                QStringLiteral("---"),
                QStringLiteral("Quit Vantrel")};
        // clang-format on
    }

    QMenu* Build()
    {
        // A repeated Build keeps the existing status item. A failed creation is reported as a test
        // failure, but the call still goes on to build.
        if (!StatusMenuItem::eStatusItem()) {
            EXPECT_EQ(StatusMenuItem::CreateMenu(), QString());
        }
        return StatusMenuItem::BuildCurrentMenu();
    }

    // The last item in the simulated tray, or null while it holds none.
    Platform::Sim::SimStatusBarItem* TrayItem() { return Tray->Items().isEmpty() ? nullptr : Tray->Items().last(); }

    Platform::Sim::SimStatusBar* Tray = nullptr;
    QStringList MenuMessages;
    QStringList Questions;
    bool ForceQuitAnswer = true;
    QHash<qint64, qint64> Flags;

private:
    std::shared_ptr<MessageService> mProgramMessages;
};

} // namespace TestSupport
