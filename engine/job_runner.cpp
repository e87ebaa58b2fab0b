#include "engine/job_runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>

#include "engine/clock.h"
#include "platform/timer_resolution.h"

namespace klikzo {

namespace {

constexpr int kJoinWaitMs = 3000;
constexpr double kProgressInterval = 0.08;
constexpr char kNoTargetText[] = "游戏模式2：找不到目标窗口，请先点一下目标窗口";

std::string Format(const char* format, long long a, long long b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// Where the engine posts; cleared when the window goes, so late threads stay quiet.
struct JobRunner::Owner {
    platform::MessagePoster& poster;
    Log& log;
    std::mutex mutex;
    platform::WindowHandle window = 0;

    Owner(platform::MessagePoster& p, Log& l) : poster(p), log(l) {}

    // Posts under the lock so that clearing the owner waits for a post under way.
    void Post(std::uint32_t message, EngineStatus code, std::string* text) {
        std::lock_guard<std::mutex> lock(mutex);
        if (window == 0 || !poster.Post(window, message, static_cast<std::uintptr_t>(code),
                                        reinterpret_cast<std::intptr_t>(text))) {
            delete text;
        }
    }
};

// One run: its job, its stop event, and whether its thread has finished.
struct JobRunner::Run {
    std::unique_ptr<CJob> pendingJob;
    StopEvent stopEvent;
    std::atomic<bool> running{false};
    platform::ManualResetEvent finished;
    double lastStatusTime = 0;

    void PostStatus(Owner& owner, EngineStatus code, const std::string& text, bool force) {
        const double now = NowSeconds();
        if (!force && code == EngineStatus::Running && now - lastStatusTime < kProgressInterval) return;
        lastStatusTime = now;
        owner.Post(UM_STATUS, code, new std::string(text));
    }
};

std::thread JobRunner::DefaultThreadStarter(std::function<void()> body) { return std::thread(std::move(body)); }

JobRunner::JobRunner(platform::MessagePoster& poster, Log& log, ThreadStarter startThread)
    : owner_(std::make_shared<Owner>(poster, log)), startThread_(std::move(startThread)) {}

JobRunner::~JobRunner() {
    EndThread();
    SetOwnerWindow(0);
}

void JobRunner::SetOwnerWindow(platform::WindowHandle owner) {
    std::lock_guard<std::mutex> lock(owner_->mutex);
    owner_->window = owner;
}

bool JobRunner::IsRunning() const { return run_ && run_->running.load(); }

bool JobRunner::IsBusy() const { return run_ && !run_->finished.Wait(0); }

void JobRunner::EndThread() {
    if (!run_) return;
    run_->stopEvent.Set();
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else if (run_->finished.WaitServingSentMessages(kJoinWaitMs)) {
            // The hooks run on this thread, and the engine's last input (releasing
            // what it holds) must pass them: they are served during the wait.
            thread_.join();
        } else {
            thread_.detach();  // it keeps its own state alive and finishes later
        }
    }
    run_->running = false;
}

void JobRunner::Stop() { EndThread(); }

bool JobRunner::Start(std::unique_ptr<CJob> job) {
    EndThread();
    auto run = std::make_shared<Run>();
    run->pendingJob = std::move(job);
    run_ = run;
    try {
        thread_ = startThread_([owner = owner_, run] { ThreadMain(owner, run); });
        return true;
    } catch (...) {
        run->pendingJob.reset();
        run->finished.Set();
        owner_->log.AppendToLog("_beginthreadex failed");
        return false;
    }
}

void JobRunner::ThreadMain(std::shared_ptr<Owner> owner, std::shared_ptr<Run> run) {
    platform::TimerResolutionScope precise;  // a 30 ms hold is 30 ms, not 31.2
    run->running = true;
    run->PostStatus(*owner, EngineStatus::Running, "执行中…", true);
    std::unique_ptr<CJob> job = std::move(run->pendingJob);
    if (job) {
        long long done = 0;
        bool completed = false;
        StopEvent& stop = run->stopEvent;
        try {
            job->Prepare();
            if (job->mode == "post" && job->targetWindow == 0) {
                run->PostStatus(*owner, EngineStatus::Stopped, kNoTargetText, true);
            } else {
                const std::uint32_t count = job->repeatCount;
                for (;;) {
                    if (stop.Wait(0)) break;
                    if (count != 0 && done >= count) break;
                    if (!job->Step(&stop)) break;
                    ++done;
                    run->PostStatus(*owner, EngineStatus::Running,
                                    count != 0 ? Format("执行中… %lld / %lld", done, count)
                                               : Format("执行中… 已执行 %lld 次", done),
                                    false);
                    if (count != 0 && done >= count) {
                        completed = true;
                        break;
                    }
                    if (job->delayMs != 0 && stop.Wait(job->delayMs)) break;
                }
                if (!stop.Wait(0) && completed) {
                    run->PostStatus(*owner, EngineStatus::Completed, Format("已完成（共 %lld 次）", done), true);
                } else {
                    run->PostStatus(*owner, EngineStatus::Stopped, Format("已停止（共 %lld 次）", done), true);
                }
            }
        } catch (...) {
            owner->log.WriteLogEntry("引擎线程异常");
            run->PostStatus(*owner, EngineStatus::Stopped, "出错，详见日志", true);
        }
    }
    job.reset();
    run->running = false;
    owner->Post(UM_JOB_DONE, static_cast<EngineStatus>(0), nullptr);
    run->finished.Set();
}

}  // namespace klikzo
