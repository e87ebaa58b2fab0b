#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/engine_status.h"
#include "engine/job.h"
#include "platform/message_poster.h"
#include "storage/log.h"

namespace klikzo {

// Runs one job at a time on an engine thread of its own and reports progress
// to the owner window by posting UM_STATUS and UM_JOB_DONE.
//
// Each run has its own state, shared with its thread: a thread that outlives
// the 3000 ms wait keeps its state alive, stays stopped, and never touches
// this runner or a window that has gone (it posts only while an owner is set).
// The poster, the log and the jobs' input system must outlive every thread;
// the program keeps them for the life of the process.
class JobRunner {
public:
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    JobRunner(platform::MessagePoster& poster, Log& log, ThreadStarter startThread = DefaultThreadStarter);
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // 0 means nothing is posted; set it to 0 before the window drains its queue.
    void SetOwnerWindow(platform::WindowHandle owner);
    // Stops a previous run (waiting up to 3000 ms) and starts this job. False
    // when no thread could be started: the job is gone and the log says so.
    bool Start(std::unique_ptr<CJob> job);
    // Signals the stop and waits up to 3000 ms for the thread.
    void Stop();
    // True while the engine thread is inside its run.
    bool IsRunning() const;
    // True from Start until the thread has finished, including the moment
    // before the thread sets the running flag.
    bool IsBusy() const;

    static std::thread DefaultThreadStarter(std::function<void()> body);

private:
    struct Owner;
    struct Run;

    void EndThread();
    static void ThreadMain(std::shared_ptr<Owner> owner, std::shared_ptr<Run> run);

    std::shared_ptr<Owner> owner_;
    std::shared_ptr<Run> run_;
    std::thread thread_;
    ThreadStarter startThread_;
};

}  // namespace klikzo
