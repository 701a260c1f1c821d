#pragma once

#include "platform/FileDialogs.h"

#include <QList>
#include <QQueue>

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

    const QList<OpenPanelRequest>& OpenRequests() const { return mOpenRequests; }
    const QList<SavePanelRequest>& SaveRequests() const { return mSaveRequests; }

private:
    QQueue<QStringList> mOpenAnswers;
    QQueue<QString> mSaveAnswers;
    QList<OpenPanelRequest> mOpenRequests;
    QList<SavePanelRequest> mSaveRequests;
};

} // namespace Platform::Sim
