/*
 * Takes the executable path once, at construction; without an application object it starts empty.
 */
#include "platform/sim/SimSystemStatus.h"

#include <QCoreApplication>

namespace Platform::Sim {

SimSystemStatus::SimSystemStatus()
    : mExecutable(QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString())
{
}

} // namespace Platform::Sim
