#pragma once

#include "platform/FileDialogs.h"

#include <QList>
#include <QQueue>

#include <functional>

namespace Platform::Sim {

// Answers panels from a script so that tests never block. A panel with no
// scripted answer is cancelled.
class SimFileDialogs final : public FileDialogs {
public:
    QStringList RunOpenPanel(const OpenPanelRequest& request) override;
    QString RunSavePanel(const SavePanelRequest& request) override;

    // An empty answer cancels the panel.
    void QueueOpenAnswer(const QStringList& paths) { mOpenAnswers.enqueue(paths); }
    void QueueSaveAnswer(const QString& path) { mSaveAnswers.enqueue(path); }
    // Runs once while the next open panel is up.
    void WhileNextOpenPanel(std::function<void()> action) { mWhileOpen = std::move(action); }

    const QList<OpenPanelRequest>& OpenRequests() const { return mOpenRequests; }
    const QList<SavePanelRequest>& SaveRequests() const { return mSaveRequests; }

private:
    QQueue<QStringList> mOpenAnswers;
    QQueue<QString> mSaveAnswers;
    QList<OpenPanelRequest> mOpenRequests;
    QList<SavePanelRequest> mSaveRequests;
    std::function<void()> mWhileOpen;
};

} // namespace Platform::Sim
