#include "engine/job_runner.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/quiet_status.h"
#include "engine/run_steps.h"
#include "platform/clock.h"
#include "platform/owned_payload.h"
#include "platform/timer_resolution.h"
#include "platform/wait_condition.h"

namespace klikzo {

namespace {

constexpr char kNoTargetText[] = "游戏模式2：找不到目标窗口，请先点一下目标窗口";
constexpr char kTargetClosedText[] = "目标窗口已关闭";
constexpr char kCancelledText[] = "已取消";
constexpr char kTimeUpText[] = "已完成（到时）";
constexpr char kInputRefusedText[] =
    "系统拦截了模拟输入（前台是以管理员身份运行的程序或安全桌面）：请以管理员身份运行 Klikzo，或先切换到普通窗口";

// A post-mode run looks for its window this long before its first step, not before a
// delay: the user picks the window during the countdown.
constexpr double kPrepareAheadSeconds = 0.05;

std::string Format(const char* format, long long a, long long b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string CountdownText(long long seconds) { return Format("%lld 秒后开始…", seconds); }

// "0:12:30"
std::string TimeLeftText(long long seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Waits for a delayed start, telling the seconds left once a second, until shortly before
// the first step is due (RunSteps waits for the rest); true when the stop came first.
bool CountDown(QuietStatus& status, double startAt) {
    const long long whole = static_cast<long long>(std::ceil(startAt - status.Now() - 1e-6));
    if (whole < 1) return false;
    status.Tell(CountdownText(whole));
    for (long long left = whole - 1; left >= 1; --left) {
        if (status.WaitUntil(startAt - static_cast<double>(left))) return true;
        status.Tell(CountdownText(left));
    }
    return status.WaitUntil(startAt - kPrepareAheadSeconds);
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
    void Post(std::uint32_t message, EngineStatus code, std::unique_ptr<std::string> text) {
        std::lock_guard<std::mutex> lock(mutex);
        if (window != 0) {
            platform::PostPayload(poster, window, message, static_cast<std::uintptr_t>(code), std::move(text));
        }
    }
};

// One engine thread: the job handed to it, its stop, and whether it is idle.
struct JobRunner::Engine {
    // Not the standard library's: under Wine its wake-up costs 0.2 ms of every start.
    platform::Mutex mutex;
    platform::WaitCondition wake;
    platform::WaitCondition ended;  // the engine turned idle
    bool runPending = false;
    std::unique_ptr<Job> pendingJob;
    bool quit = false;  // end once idle

    StopEvent stop;
    std::atomic<bool> running{false};
    // No run pending or under way. Behind the mutex, not a kernel event: a start then
    // costs no system call for it, on the path from a hotkey to the first event.
    bool idle = true;

    bool IsIdle() {
        std::lock_guard<platform::Mutex> lock(mutex);
        return idle;
    }
};

std::thread JobRunner::DefaultThreadStarter(std::function<void()> body) { return std::thread(std::move(body)); }

JobRunner::JobRunner(platform::MessagePoster& poster, Log& log, std::function<void()> warmUp,
                     ThreadStarter startThread, Times times)
    : owner_(std::make_shared<Owner>(poster, log)),
      warmUp_(std::move(warmUp)),
      startThread_(std::move(startThread)),
      times_(times) {}

void JobRunner::Prepare() {
    std::string failure;  // a start that fails now is tried again, and logged, at the first job
    if (!engine_) StartEngine(failure);
}

JobRunner::~JobRunner() {
    EndRun();
    if (engine_) {
        {
            std::lock_guard<platform::Mutex> lock(engine_->mutex);
            engine_->quit = true;
        }
        engine_->wake.NotifyAll();
        if (thread_.joinable()) thread_.join();
    }
    SetOwnerWindow(0);
}

void JobRunner::SetOwnerWindow(platform::WindowHandle owner) {
    std::lock_guard<std::mutex> lock(owner_->mutex);
    owner_->window = owner;
}

bool JobRunner::IsRunning() const { return engine_ && engine_->running.load(); }

bool JobRunner::IsBusy() const { return engine_ && !engine_->IsIdle(); }

bool JobRunner::StartEngine(std::string& failure) {
    auto engine = std::make_shared<Engine>();
    try {
        thread_ = startThread_([owner = owner_, engine, warmUp = warmUp_, progress = times_.progressEverySeconds] {
            if (warmUp) warmUp();
            { platform::TimerResolutionScope loadsTheTimerDllNowNotAtTheFirstJob; }
            EngineMain(owner, engine, progress);
        });
    } catch (const std::system_error& e) {
        failure = e.what() + std::string("，代码 ") + std::to_string(e.code().value());
        return false;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
    std::lock_guard<std::mutex> lock(engineMutex_);
    engine_ = std::move(engine);
    return true;
}

void JobRunner::LetEngineGo() {
    {
        std::lock_guard<platform::Mutex> lock(engine_->mutex);
        engine_->quit = true;
    }
    engine_->wake.NotifyAll();
    if (thread_.joinable()) thread_.detach();  // it keeps its own state alive and ends after its run
    std::lock_guard<std::mutex> lock(engineMutex_);
    engine_.reset();
}

void JobRunner::EndRun() {
    // Idle: nothing to stop, and a start should not pay for the stop's system calls.
    if (!engine_ || engine_->IsIdle()) return;
    engine_->stop.Set();
    if (thread_.get_id() == std::this_thread::get_id()) return;
    bool ended = false;
    {
        Engine& engine = *engine_;
        std::lock_guard<platform::Mutex> lock(engine.mutex);
        ended = engine.ended.WaitFor(engine.mutex, times_.joinWaitMs, [&] { return engine.idle; });
    }
    if (!ended) LetEngineGo();
}

void JobRunner::Stop() { EndRun(); }

void JobRunner::SignalStop() {
    std::shared_ptr<Engine> engine;
    {
        std::lock_guard<std::mutex> lock(engineMutex_);
        engine = engine_;
    }
    if (engine) engine->stop.Set();
}

bool JobRunner::Start(std::unique_ptr<Job> job) {
    EndRun();
    std::string failure;
    if (!engine_ && !StartEngine(failure)) {
        job.reset();
        owner_->log.AppendToLog("无法创建执行线程（std::thread）: " + failure);
        return false;
    }
    {
        std::lock_guard<platform::Mutex> lock(engine_->mutex);
        engine_->stop.Reset();
        engine_->idle = false;
        engine_->pendingJob = std::move(job);
        engine_->runPending = true;
    }
    engine_->wake.NotifyOne();
    return true;
}

void JobRunner::EngineMain(std::shared_ptr<Owner> owner, std::shared_ptr<Engine> engine,
                           double progressEverySeconds) {
    engine->stop.Calibrate();
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::lock_guard<platform::Mutex> lock(engine->mutex);
            engine->wake.Wait(engine->mutex, [&] { return engine->runPending || engine->quit; });
            if (!engine->runPending) return;
            engine->runPending = false;
            job = std::move(engine->pendingJob);
        }
        Run(*owner, *engine, std::move(job), progressEverySeconds);
    }
}

void JobRunner::Run(Owner& owner, Engine& engine, std::unique_ptr<Job> job, double progressEverySeconds) {
    platform::TimerResolutionScope precise;  // a 30 ms hold is 30 ms, not 31.2
    engine.running = true;
    QuietStatus status(engine.stop, [&owner](const std::string& text) {
        owner.Post(UM_STATUS, EngineStatus::Running, std::make_unique<std::string>(text));
    });
    // What the run aims at (post mode at a point), said after each of its texts.
    const std::string note = job ? job->StatusNote() : std::string();
    // The end of a run is told at once, after whatever running text still waits.
    const auto end = [&](EngineStatus code, const std::string& text, bool withNote = true) {
        status.Flush();
        owner.Post(UM_STATUS, code, std::make_unique<std::string>(withNote ? WithStatusNote(text, note) : text));
    };
    const double timeLimit = job ? job->timeLimitSeconds : 0;
    // With a time limit the line tells the progress with the time left, once a second.
    std::string progress = "执行中…";
    const auto withTimeLeft = [&](long long secondsLeft) {
        return progress + (progress == "执行中…" ? " 剩余 " : " · 剩余 ") + TimeLeftText(secondsLeft) + note;
    };
    const bool delayed = job && job->startAt > NowSeconds();
    if (!delayed) status.Tell(timeLimit > 0 ? withTimeLeft(std::llround(timeLimit)) : "执行中…" + note);
    double lastProgress = NowSeconds();
    if (job) {
        try {
            if (delayed && CountDown(status, job->startAt)) {
                end(EngineStatus::Stopped, kCancelledText);
            } else {
                job->Prepare();
                if (job->mode == InputMode::Post && job->targetWindow == 0) {
                    end(EngineStatus::Stopped, kNoTargetText);
                } else {
                    RunListener listener;
                    const long long count = job->repeatCount;
                    // Without a time limit the progress is told at most once a second; with one,
                    // it is kept for the time left, which is told once a second.
                    const auto tell = [&](const std::string& text) {
                        progress = text;
                        if (timeLimit > 0) return;
                        const double now = NowSeconds();
                        if (now - lastProgress < progressEverySeconds) return;
                        lastProgress = now;
                        status.Tell(text + note);
                    };
                    const bool ownPosition = job->TellsPosition();
                    if (ownPosition) {
                        job->ListenForPosition([&](const std::string& at) { tell("执行中… " + at); });
                    }
                    listener.progress = [&](long long done) {
                        if (ownPosition) return;
                        tell(count != 0 ? Format("执行中… %lld / %lld", done, count)
                                        : Format("执行中… 已执行 %lld 次", done));
                    };
                    if (delayed) {
                        listener.begun = [&] {
                            lastProgress = NowSeconds();
                            status.Tell(timeLimit > 0 ? withTimeLeft(std::llround(timeLimit)) : "执行中…" + note);
                        };
                    }
                    if (timeLimit > 0) {
                        listener.timeLeft = [&](long long left) { status.Tell(withTimeLeft(left)); };
                    }
                    const RunOutcome outcome = RunSteps(*job, status, listener);
                    // A run that reached its count or its time as the stop came reports the stop.
                    if (engine.stop.IsSet() && !outcome.begun) {
                        end(EngineStatus::Stopped, kCancelledText);
                    } else if (!engine.stop.IsSet() && outcome.timeUp) {
                        end(EngineStatus::Completed, kTimeUpText);
                    } else if (!engine.stop.IsSet() && outcome.completed) {
                        end(EngineStatus::Completed, Format("已完成（共 %lld 次）", outcome.done));
                    } else {
                        end(EngineStatus::Stopped, Format("已停止（共 %lld 次）", outcome.done));
                    }
                }
            }
        } catch (const TargetClosed&) {
            // The note names the window that is gone.
            end(EngineStatus::Stopped, kTargetClosedText, false);
        } catch (const InputRefused&) {
            owner.log.WriteLogEntry(kInputRefusedText);
            end(EngineStatus::Stopped, kInputRefusedText);
        } catch (const std::bad_alloc&) {
            owner.log.WriteLogEntry("引擎线程异常：内存不足");
            end(EngineStatus::OutOfMemory, "出错，详见日志");
        } catch (...) {
            owner.log.WriteLogEntry("引擎线程异常");
            end(EngineStatus::Stopped, "出错，详见日志");
        }
    } else {
        status.Flush();
    }
    job.reset();
    engine.running = false;
    {
        // Idle before the end is told: whoever sees UM_JOB_DONE sees the engine idle. A job
        // handed over meanwhile keeps it busy, so that a stop asked for it is not lost.
        std::lock_guard<platform::Mutex> lock(engine.mutex);
        if (!engine.runPending) engine.idle = true;
    }
    engine.ended.NotifyAll();
    owner.Post(UM_JOB_DONE, static_cast<EngineStatus>(0), nullptr);
}

}  // namespace klikzo
