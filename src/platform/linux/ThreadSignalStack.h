#pragma once

namespace Platform::Linux {

// A stack of its own for the fatal-signal handler, so that a thread that
// overflows its stack still leaves a crash log. Every thread starts through
// pthread_create, whichever library starts it and however early: this file
// stands in front of it and gives each new thread such a stack for its life.
// A thread that already has one (the sanitizers give theirs) keeps it.

// Gives the calling thread a signal stack unless it has one; false when
// none could be made. The stack lives as long as the process.
bool GiveThisThreadASignalStack();

} // namespace Platform::Linux
