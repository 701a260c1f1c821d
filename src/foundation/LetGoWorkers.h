#pragma once

// Workers that did not stop within their wait at quit and were let go while
// still running. They may still use the back ends and the objects the
// program tears down on its way out, so a run that let one go ends without
// that tear-down once its quit steps have saved everything.
namespace LetGoWorkers {

// Called by a module that lets a running worker go.
void Note();

// How many were let go in this run.
int Count();

} // namespace LetGoWorkers
