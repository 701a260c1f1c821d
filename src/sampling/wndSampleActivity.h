#pragma once

#include "windows/WindowBVK.h"

#include <memory>

class ApplicationEntry;
class ProcessEntry;

// The sampling window. Until activity sampling arrives it only keeps its
// target; no sample is taken.
class wndSampleActivity : public WindowBVK {
    Q_OBJECT
public:
    explicit wndSampleActivity(QWidget* parent = nullptr);

    // Keeps a copy of the entry as the target, dropping a process target.
    void Configure(const std::shared_ptr<ApplicationEntry>& entry);
    // Keeps a copy of the process as the target, dropping an application.
    void ConfigureProcess(const std::shared_ptr<ProcessEntry>& entry);
    void RefreshAppearance();

    std::shared_ptr<ApplicationEntry> ApplicationTarget() const { return mApplication; }
    std::shared_ptr<ProcessEntry> ProcessTarget() const { return mProcess; }
    int RefreshAppearanceCount() const { return mRefreshes; }

private:
    std::shared_ptr<ApplicationEntry> mApplication;
    std::shared_ptr<ProcessEntry> mProcess;
    int mRefreshes = 0;
};
