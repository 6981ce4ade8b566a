// One thread of its own that does slow work (looking icons up) for a window, one piece at a
// time in the order given. A piece of work runs on the worker and returns what is to be done
// with its result on the window's thread; the worker posts `message` to the window when
// such results wait, and the window's thread runs them with collectWork.
#pragma once
#include <functional>

#include "platform/handles.h"

namespace zarvo {

using WorkDone = std::function<void()>;  // runs on the window's thread
using Work = std::function<WorkDone()>;  // runs on the worker; touches only what it holds

struct WorkerTag;
using WorkerHandle = WorkerTag*;

// Null when no thread can be started.
WorkerHandle startWorker(WindowHandle window, unsigned message);
void queueWork(WorkerHandle worker, Work work);
// Forgets the work not yet begun, and the results not yet collected.
void dropWork(WorkerHandle worker);
// Runs the results that wait, on the calling thread, in the order their work was given.
void collectWork(WorkerHandle worker);
// Drops all work and lets the thread go: a piece of work still running is given a quarter
// of a second to end, then finishes on its own and its result is thrown away.
void stopWorker(WorkerHandle worker);

}  // namespace zarvo
