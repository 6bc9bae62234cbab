#pragma once
// A request from outside to stop the run (a signal, the window closing). Setting and reading
// it is async-signal-safe (a lock-free atomic). Loops that may run long inside one frame (the
// main-thread queue, content completions, scene loads) look at it and leave the rest for a
// later frame, so that the frame ends soon and the run can stop.
namespace engine {

void RequestStop();
bool StopRequested();
// Forgets the request (tests; a run that goes on after all).
void ClearStopRequest();

}  // namespace engine
