#pragma once

#include "windows/WindowBVK.h"

#include <memory>

class ApplicationEntry;
class ProcessEntry;

// The Info window for one application or one process. Until it arrives it
// only keeps its target.
class wndApplicationInfo : public WindowBVK {
    Q_OBJECT
public:
    explicit wndApplicationInfo(QWidget* parent = nullptr);

    // Shows an application; separators, folders and files are ignored.
    // Stand-in: only keeps the entry as the target.
    void Configure(const std::shared_ptr<ApplicationEntry>& entry);
    // Shows a process, or the application it belongs to. Stand-in: only
    // keeps the process as the target.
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
