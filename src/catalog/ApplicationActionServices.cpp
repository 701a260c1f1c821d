#include "catalog/ApplicationCatalogActions.h"

#include "statusmenu/MyCocoaStatusItemMBS.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/messages/MsgBox.h"

#include <chrono>

namespace ApplicationCatalog {

namespace {

std::function<double()>& Clock()
{
    static std::function<double()> clock;
    return clock;
}

std::function<void(const QString&)>& MessageHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

std::function<bool()>& TrackingProbe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

double ActionSeconds()
{
    if (Clock()) {
        return Clock()();
    }
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count())
           / 1000000.0;
}

bool MenuIsTracking()
{
    if (TrackingProbe()) {
        return TrackingProbe()();
    }
    MyCocoaStatusItemMBS* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

void ShowActionMessage(const QString& sentence)
{
    if (MessageHook()) {
        MessageHook()(sentence);
        return;
    }
    CoreBasicUI::MsgBoxBVK(sentence, false, true);
}

} // namespace ApplicationCatalog

namespace ApplicationCatalogTesting {

void SetActionClock(std::function<double()> clock)
{
    ApplicationCatalog::Clock() = std::move(clock);
}

void SetActionMessageHook(std::function<void(const QString&)> hook)
{
    ApplicationCatalog::MessageHook() = std::move(hook);
}

void SetMenuTrackingProbe(std::function<bool()> probe)
{
    ApplicationCatalog::TrackingProbe() = std::move(probe);
}

} // namespace ApplicationCatalogTesting
