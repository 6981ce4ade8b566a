#include "platform/worker.h"

#include <windows.h>
#include <objbase.h>

#include <deque>
#include <utility>

namespace zarvo {

// Shared by the window's thread and the worker; whichever lets go last frees it.
struct WorkerTag {
  HWND window = nullptr;
  UINT message = 0;
  HANDLE thread = nullptr;
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
  std::deque<Work> queue;      // not begun
  std::deque<WorkDone> done;   // results not yet collected
  unsigned generation = 0;     // dropWork counts up: a result of older work is thrown away
  bool stopping = false;
  int holders = 2;             // the window's side and the thread
};

namespace {

constexpr DWORD kStopWait = 250;  // ms

class Locked {
 public:
  explicit Locked(WorkerTag& worker) : lock_(worker.lock) { AcquireSRWLockExclusive(&lock_); }
  ~Locked() { ReleaseSRWLockExclusive(&lock_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SRWLOCK& lock_;
};

// Lets go of `worker`; the last one out frees it.
void release(WorkerTag* worker) {
  bool last;
  {
    Locked held(*worker);
    last = --worker->holders == 0;
  }
  if (last) delete worker;
}

DWORD WINAPI run(void* parameter) {
  auto* worker = static_cast<WorkerTag*>(parameter);
  // The shell's icon calls want COM on the thread that makes them.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  for (;;) {
    Work work;
    unsigned generation;
    {
      Locked held(*worker);
      while (worker->queue.empty() && !worker->stopping)
        SleepConditionVariableSRW(&worker->wake, &worker->lock, INFINITE, 0);
      if (worker->stopping) break;
      work = std::move(worker->queue.front());
      worker->queue.pop_front();
      generation = worker->generation;
    }
    WorkDone result = work();
    bool notify = false;
    {
      Locked held(*worker);
      if (worker->stopping) break;
      if (result && generation == worker->generation) {
        notify = worker->done.empty();
        worker->done.push_back(std::move(result));
      }
    }
    // One message for results that pile up until the window collects them.
    if (notify) PostMessageW(worker->window, worker->message, 0, 0);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  release(worker);
  return 0;
}

}  // namespace

WorkerHandle startWorker(WindowHandle window, unsigned message) {
  auto* worker = new WorkerTag;
  worker->window = static_cast<HWND>(window);
  worker->message = message;
  worker->thread = CreateThread(nullptr, 0, run, worker, 0, nullptr);
  if (worker->thread == nullptr) {
    delete worker;
    return nullptr;
  }
  // The window's thread comes first whenever both want the processor.
  SetThreadPriority(worker->thread, THREAD_PRIORITY_BELOW_NORMAL);
  return worker;
}

void queueWork(WorkerHandle worker, Work work) {
  if (worker == nullptr) return;
  {
    Locked held(*worker);
    worker->queue.push_back(std::move(work));
  }
  WakeConditionVariable(&worker->wake);
}

void dropWork(WorkerHandle worker) {
  if (worker == nullptr) return;
  std::deque<Work> queue;
  std::deque<WorkDone> done;
  {
    Locked held(*worker);
    ++worker->generation;
    queue.swap(worker->queue);
    done.swap(worker->done);
  }
  // What they hold is freed here, outside the lock.
}

void collectWork(WorkerHandle worker) {
  if (worker == nullptr) return;
  std::deque<WorkDone> done;
  {
    Locked held(*worker);
    done.swap(worker->done);
  }
  for (WorkDone& result : done) result();
}

void stopWorker(WorkerHandle worker) {
  if (worker == nullptr) return;
  dropWork(worker);
  {
    Locked held(*worker);
    worker->stopping = true;
  }
  WakeConditionVariable(&worker->wake);
  // A piece of work that ends soon is let end: a thread cut off in the middle of loading a
  // system library at the process's exit can hold the process up. One that does not is left.
  HANDLE thread = worker->thread;
  WaitForSingleObject(thread, kStopWait);
  CloseHandle(thread);
  release(worker);
}

}  // namespace zarvo
