/*
 * Decides whether a command on the selected processes needs the user's consent and, if so, words
 * the question and waits for the answer. Commands other than Quit and Force Quit pass without a
 * question.
 */
#include "programwindows/processes/ProcessActionQuestion.h"

#include "core/AppRequests.h"
#include "core/UserMessage.h"

namespace ProcessActionQuestion {

bool Confirmed(ProcessCommand command, const ProcessRows& selection)
{
    // Null rows are dropped first, so the count shown and the pointers used below are valid;
    // nothing left means nothing to ask.
    ProcessRows rows;
    for (const auto& row : selection) {
        if (row) {
            rows.append(row);
        }
    }
    const bool force = command == ProcessCommand::ForceQuit;
    bool ask = force;
    if (command == ProcessCommand::Quit) {
        for (const auto& row : rows) {
            // One row without an application is enough to ask about the whole selection.
            ask = ask || !row->Application;
        }
    }
    if (!ask || rows.isEmpty()) {
        return true;
    }
    QString subject;
    if (rows.size() == 1) {
        subject = rows.first()->Name;
    } else {
        // Three rows under Force Quit read "Force Quit 3 selected processes?"; a single row shows
        // its name and PID.
        subject = QString::number(rows.size()) + QStringLiteral(" selected processes");
    }
    if (subject.isEmpty()) {
        subject = QStringLiteral("the selected process");
    }
    if (rows.size() == 1) {
        subject += QStringLiteral(" (PID %1)").arg(rows.first()->PID);
    }
    const QString title = force ? QStringLiteral("Force Quit") : QStringLiteral("Quit");
    const QString explanation = force
                                    ? QStringLiteral("Any unsaved work will be lost.")
                                    : QStringLiteral("Background processes may stop without presenting a Save dialog.");
    AppRequests::ActivateProgram();
    return UserMessage::Ask({
        .Message = title + QLatin1Char(' ') + subject + QLatin1Char('?'),
        .Explanation = explanation,
        .Action = title,
        .Cancel = QStringLiteral("Cancel"),
    });
}

} // namespace ProcessActionQuestion
