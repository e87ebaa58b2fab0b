#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/engine_status.h"
#include "engine/job.h"
#include "platform/message_poster.h"
#include "storage/log.h"

namespace klikzo {

// The times a JobRunner keeps to; tests give it shorter ones.
struct RunnerTimes {
    // How long a stop waits for the run to end before the thread is let go.
    std::uint32_t joinWaitMs = 3000;
    // The progress ("执行中… 3 / 10") is told at most this often: each repaint of
    // the status line costs the window's thread.
    double progressEverySeconds = 1.0;
};

// Runs one job at a time on an engine thread and reports progress to the
// owner window by posting UM_STATUS and UM_JOB_DONE (exactly one per run).
//
// The engine thread lives as long as the runner and waits for the next job,
// so a start pays for no thread and no per-thread look-up. It shares only its
// own state and the owner's (the window to post to) with the runner, both held
// by shared pointers: should a run ignore the stop for longer than the join
// wait, that thread is let go with them, finishes its run, posts its last
// status and UM_JOB_DONE while an owner is set (so the window learns that the
// job is over), and ends; it never touches the runner again, and a new engine
// thread takes the next job. The poster, the log and what the jobs use must
// outlive every engine thread; the program keeps them for the life of the process.
class JobRunner {
public:
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    using Times = RunnerTimes;

    // `warmUp` runs first on every engine thread, before it takes a job.
    JobRunner(platform::MessagePoster& poster, Log& log, std::function<void()> warmUp = {},
              ThreadStarter startThread = DefaultThreadStarter, Times times = {});
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // Starts the engine thread, if there is none, so that the first job finds it
    // warm; Start starts one itself otherwise.
    void Prepare();
    // 0 means nothing is posted; set it to 0 before the window drains its queue.
    void SetOwnerWindow(platform::WindowHandle owner);
    // Stops a previous run (waiting up to the join wait) and starts this job. False
    // when no engine thread could be had: the job is gone and the log says so.
    bool Start(std::unique_ptr<Job> job);
    // Signals the stop and waits up to the join wait for the run to end.
    void Stop();
    // Only signals the stop, from any thread, and returns at once: for the
    // hook thread, which must never wait.
    void SignalStop();
    // True while the engine thread is inside a run.
    bool IsRunning() const;
    // True from Start until the run has ended, including the moment before the
    // engine thread has taken the job.
    bool IsBusy() const;

    static std::thread DefaultThreadStarter(std::function<void()> body);

private:
    struct Owner;
    struct Engine;

    // Stops the run under way and waits for it; an engine that does not end
    // its run in time is let go.
    void EndRun();
    // False with what went wrong in `failure`.
    bool StartEngine(std::string& failure);
    void LetEngineGo();
    static void EngineMain(std::shared_ptr<Owner> owner, std::shared_ptr<Engine> engine, double progressEverySeconds);
    static void Run(Owner& owner, Engine& engine, std::unique_ptr<Job> job, double progressEverySeconds);

    std::shared_ptr<Owner> owner_;
    std::function<void()> warmUp_;
    ThreadStarter startThread_;
    const Times times_;
    mutable std::mutex engineMutex_;  // engine_ changes on the window's thread, SignalStop reads it anywhere
    std::shared_ptr<Engine> engine_;
    std::thread thread_;
};

}  // namespace klikzo
