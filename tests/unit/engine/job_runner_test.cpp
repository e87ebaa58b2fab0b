#include "engine/job_runner.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "engine/replay_job.h"
#include "engine/sequence_job.h"
#include "platform/clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_input_system.h"
#include "platform/fake/fake_message_poster.h"
#include "platform/owned_payload.h"
#include "platform/win32_constants.h"
#include "model/mouse_actions.h"

namespace klikzo {
namespace {

using platform::FakeMessagePoster;
using platform::PostedMessage;

constexpr platform::WindowHandle kOwner = 0x77;

// A job whose steps the test controls.
class TestJob : public Job {
public:
    TestJob(InputInjector& injector, std::uint32_t count, std::uint32_t delayMs,
            InputMode mode = InputMode::Office)
        : Job(injector, count, delayMs, mode) {}
    ~TestJob() override {
        if (onDestroy) onDestroy();
    }
    StepEnd Step(Pacer& pacer) override {
        ++steps;
        if (onStep) onStep();
        if (throwAtStep == steps && outOfMemory) throw std::bad_alloc();
        if (throwAtStep == steps) throw std::runtime_error("broken step");
        if (pressKey != 0 && !channel_.PressKey(pressKey, 0, pacer)) return kStepCutShort;
        if (stepMs > 0 && pacer.StopDuring(stepMs)) return kStepCutShort;
        return kStepDone;
    }
    void Prepare() override {
        if (prepareMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(prepareMs));
        Job::Prepare();
    }
    std::atomic<int> steps{0};
    std::function<void()> onStep;
    std::function<void()> onDestroy;
    int throwAtStep = 0;
    bool outOfMemory = false;  // what it throws: std::bad_alloc, else a runtime_error
    unsigned pressKey = 0;  // pressed at each step, held for a while
    std::uint32_t stepMs = 0;
    int prepareMs = 0;
};

struct Status {
    EngineStatus code;
    std::string text;
};

struct Runner : ::testing::Test {
    platform::FakeFileSystem files;
    DataFolder folder{files};
    Log log{files, folder};
    platform::FakeInputSystem desktop;
    InputInjector injector{desktop};
    FakeMessagePoster poster;
    std::vector<Status> statuses;
    int doneCount = 0;

    // The progress every 80 ms, so that a test sees it move within a few steps.
    std::unique_ptr<JobRunner> runner =
        std::make_unique<JobRunner>(poster, log, nullptr, JobRunner::DefaultThreadStarter, JobRunner::Times{3000, 0.08});

    void SetUp() override { runner->SetOwnerWindow(kOwner); }

    // Takes the payloads over, as the window would.
    void Collect() {
        statuses.clear();
        doneCount = 0;
        for (const PostedMessage& m : poster.Messages()) {
            EXPECT_EQ(m.window, kOwner);
            if (m.message == UM_STATUS) {
                const auto text = platform::TakePayload<std::string>(m.lParam);
                statuses.push_back({static_cast<EngineStatus>(m.wParam), *text});
            } else if (m.message == UM_JOB_DONE) {
                ++doneCount;
                EXPECT_EQ(m.wParam, 0u);
                EXPECT_EQ(m.lParam, 0);
            }
        }
    }
    void WaitDone(size_t count = 1) { ASSERT_TRUE(poster.WaitFor(UM_JOB_DONE, count, 10000)); }
};

TEST_F(Runner, CompletedRunReportsItsCount) {
    auto job = std::make_unique<TestJob>(injector, 3, 20);
    const double start = NowSeconds();
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    const double elapsed = NowSeconds() - start;
    Collect();
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses.front().text, "执行中…");
    EXPECT_EQ(statuses.front().code, EngineStatus::Running);
    EXPECT_EQ(statuses.back().text, "已完成（共 3 次）");
    EXPECT_EQ(statuses.back().code, EngineStatus::Completed);
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(poster.Messages().back().message, UM_JOB_DONE);
    EXPECT_GE(elapsed, 0.039);  // two delays, none after the last step
    EXPECT_FALSE(runner->IsRunning());
}

// The window's repaint would share the processor with the first event on its way out.
TEST_F(Runner, TheRunningTextComesOnceTheFirstStepIsUnderWayEvenInARunThatNeverWaits) {
    // Progress as seldom as the program tells it: at this fixture's 80 ms, as long as the
    // longest hold of a text, the first progress may replace the running text just before
    // it is due, when the machine is busy.
    runner = std::make_unique<JobRunner>(poster, log, nullptr, JobRunner::DefaultThreadStarter,
                                         JobRunner::Times{3000, 1.0});
    runner->SetOwnerWindow(kOwner);
    for (const std::uint32_t stepMs : {30u, 0u}) {
        SCOPED_TRACE(stepMs);
        auto job = std::make_unique<TestJob>(injector, 0, 0);
        job->stepMs = stepMs;
        std::atomic<bool> toldBeforeTheFirstStep{true};
        job->onStep = [&, raw = job.get()] {
            if (raw->steps == 1) toldBeforeTheFirstStep = !poster.Messages().empty();
        };
        ASSERT_TRUE(runner->Start(std::move(job)));
        ASSERT_TRUE(poster.WaitFor(UM_STATUS, 1, 10000));
        EXPECT_TRUE(runner->IsRunning());
        runner->Stop();
        WaitDone();
        Collect();
        poster.Take();  // their payloads are Collect's now
        EXPECT_FALSE(toldBeforeTheFirstStep);
        ASSERT_GE(statuses.size(), 2u);
        EXPECT_EQ(statuses.front().text, "执行中…");
        EXPECT_EQ(statuses.front().code, EngineStatus::Running);
        EXPECT_EQ(doneCount, 1);
    }
}

// A job that tells where it is has that on the status line, not the count of its steps.
TEST_F(Runner, AJobThatTellsWhereItIsShowsThatInPlaceOfItsCount) {
    SequenceStep key;
    key.kind = StepKind::Key;
    key.action = "A";
    key.holdMs = 0;
    key.waitMs = 100;
    SequenceRhythm once;
    once.passes = 1;
    ASSERT_TRUE(runner->Start(
        std::make_unique<SequenceJob>(injector, InputMode::Office, std::vector<SequenceStep>(3, key), once)));
    WaitDone();
    Collect();
    std::vector<std::string> texts;
    for (const auto& s : statuses) texts.push_back(s.text);
    // The first position comes within 80 ms of the start text and is dropped.
    EXPECT_EQ(texts, (std::vector<std::string>{"执行中…", "执行中… 第 1 遍 第 2 步",
                                               "执行中… 第 1 遍 第 3 步", "已完成（共 1 次）"}));
}

TEST_F(Runner, ProgressTextsCountUp) {
    auto job = std::make_unique<TestJob>(injector, 3, 100);
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    Collect();
    std::vector<std::string> texts;
    for (const auto& s : statuses) texts.push_back(s.text);
    // The first progress text comes within 80 ms of the start text and is dropped.
    EXPECT_EQ(texts, (std::vector<std::string>{"执行中…", "执行中… 2 / 3", "执行中… 3 / 3", "已完成（共 3 次）"}));
}

TEST_F(Runner, CountZeroRunsUntilStopped) {
    auto job = std::make_unique<TestJob>(injector, 0, 5);
    TestJob* raw = job.get();
    ASSERT_TRUE(runner->Start(std::move(job)));
    while (raw->steps < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(runner->IsRunning());
    runner->Stop();
    WaitDone();
    Collect();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().code, EngineStatus::Stopped);
    EXPECT_EQ(statuses.back().text.rfind("已停止（共 ", 0), 0u);
    EXPECT_EQ(doneCount, 1);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(runner->IsBusy());
}

TEST_F(Runner, StopDuringAStepDoesNotCountIt) {
    auto job = std::make_unique<TestJob>(injector, 5, 0);
    job->stepMs = 5000;
    ASSERT_TRUE(runner->Start(std::move(job)));
    runner->Stop();
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.back().text, "已停止（共 0 次）");
}

TEST_F(Runner, StopBeforeTheFirstStepIsNotLost) {
    auto job = std::make_unique<TestJob>(injector, 1, 0);
    job->prepareMs = 50;
    ASSERT_TRUE(runner->Start(std::move(job)));
    EXPECT_TRUE(runner->IsBusy());
    runner->Stop();  // before the thread has even begun, or while it prepares
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.back().text, "已停止（共 0 次）");
    EXPECT_EQ(statuses.back().code, EngineStatus::Stopped);
}

// A delayed start counts down once a second on the status line, then runs; its first step
// comes no sooner than it is due.
TEST_F(Runner, ADelayedStartCountsDownThenRuns) {
    auto job = std::make_unique<TestJob>(injector, 1, 0);
    TestJob* raw = job.get();
    double firstStepAt = 0;
    raw->onStep = [&] { firstStepAt = NowSeconds(); };
    job->startAt = NowSeconds() + 2.0;
    const double due = job->startAt;
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    Collect();
    std::vector<std::string> texts;
    for (const auto& s : statuses) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"2 秒后开始…", "1 秒后开始…", "执行中…", "已完成（共 1 次）"}));
    EXPECT_GE(firstStepAt, due);
}

// The stop during the countdown cancels the run before any step, whichever wait it meets: the
// countdown's own, or the last stretch before the first step.
class Countdown : public Runner, public ::testing::WithParamInterface<double> {};

TEST_P(Countdown, TheStopCancelsIt) {
    const double delay = GetParam();
    auto job = std::make_unique<TestJob>(injector, 1, 0);
    TestJob* raw = job.get();
    job->startAt = NowSeconds() + delay;
    ASSERT_TRUE(runner->Start(std::move(job)));
    ASSERT_TRUE(poster.WaitFor(UM_STATUS, 1, 10000));
    EXPECT_EQ(raw->steps, 0);
    runner->Stop();
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.front().text, delay > 1 ? "5 秒后开始…" : "1 秒后开始…");
    EXPECT_EQ(statuses.back().text, "已取消");
    EXPECT_EQ(statuses.back().code, EngineStatus::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Runner, Countdown, ::testing::Values(5.0, 0.5));

// A time limit ends the run as completed, "到时"; the line shows the time left with the progress.
TEST_F(Runner, ATimeLimitEndsTheRunAsCompletedWithTheTimeLeftShown) {
    auto job = std::make_unique<TestJob>(injector, 0, 100);
    job->timeLimitSeconds = 2;
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    Collect();
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(statuses.front().text, "执行中… 剩余 0:00:02");
    EXPECT_EQ(statuses[statuses.size() - 2].text.rfind("执行中… 已执行 ", 0), 0u);
    EXPECT_NE(statuses[statuses.size() - 2].text.find(" · 剩余 0:00:01"), std::string::npos);
    EXPECT_EQ(statuses.back().text, "已完成（到时）");
    EXPECT_EQ(statuses.back().code, EngineStatus::Completed);
}

TEST_F(Runner, PostModeWithoutTargetStopsBeforeAnyStep) {
    desktop.foreground = 0;
    auto job = std::make_unique<TestJob>(injector, 3, 0, InputMode::Post);
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    Collect();
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].text, "游戏模式2：找不到目标窗口，请先点一下目标窗口");
    EXPECT_EQ(statuses[1].code, EngineStatus::Stopped);
    EXPECT_EQ(doneCount, 1);
}

// The target closes while a run aimed at it goes on until stopped: the run ends,
// saying so, and what it held is let go of.
TEST_F(Runner, APostModeTargetThatClosesEndsTheRun) {
    constexpr platform::WindowHandle kTarget = 0x500;
    desktop.AddWindow(kTarget, "Target");
    auto job = std::make_unique<TestJob>(injector, 0, 1, InputMode::Post);
    job->AimAtWindow(kTarget, "（点击窗口「Target」）");
    job->pressKey = 0x41;
    TestJob* running = job.get();
    job->onStep = [&] {
        if (running->steps == 3) desktop.CloseWindow(kTarget);
    };
    ASSERT_TRUE(runner->Start(std::move(job)));
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.back().text, "目标窗口已关闭");
    EXPECT_EQ(statuses.back().code, EngineStatus::Stopped);
    EXPECT_EQ(doneCount, 1);
    EXPECT_FALSE(runner->IsBusy());
    EXPECT_EQ(desktop.Calls().size(), 4u);  // two presses and releases before it closed
}

// Memory that ran out ends the run as any failure does, with a code of its own, so that
// a --play run can end with 2.
TEST_F(Runner, ThrowingStepIsLoggedAndStillEnds) {
    struct Case {
        bool outOfMemory;
        EngineStatus code;
        const char* logged;
    };
    const Case cases[] = {
        {false, EngineStatus::Stopped, " ====\r\n引擎线程异常\r\n"},
        {true, EngineStatus::OutOfMemory, " ====\r\n引擎线程异常：内存不足\r\n"},
    };
    for (const Case& c : cases) {
        files.files.erase("/app/clicker.log");
        auto job = std::make_unique<TestJob>(injector, 5, 0);
        job->throwAtStep = 2;
        job->outOfMemory = c.outOfMemory;
        ASSERT_TRUE(runner->Start(std::move(job)));
        WaitDone();
        Collect();
        EXPECT_EQ(statuses.back().text, "出错，详见日志");
        EXPECT_EQ(statuses.back().code, c.code);
        const std::string& logText = files.files["/app/clicker.log"];
        EXPECT_EQ(logText.substr(0, 5), "==== ");
        EXPECT_NE(logText.find(c.logged), std::string::npos) << logText;
        EXPECT_FALSE(runner->IsRunning());
        EXPECT_EQ(doneCount, 1);
        poster.Take();  // its payloads are taken over already
    }
}

TEST_F(Runner, ProgressIsThrottledButTheFinalTextAlwaysArrives) {
    auto job = std::make_unique<TestJob>(injector, 0, 0);
    job->stepMs = 1;
    TestJob* raw = job.get();
    const double start = NowSeconds();
    ASSERT_TRUE(runner->Start(std::move(job)));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const int steps = raw->steps;
    runner->Stop();
    const double elapsed = NowSeconds() - start;
    WaitDone();
    Collect();
    const size_t progress = statuses.size() - 2;
    EXPECT_GT(steps, 20);
    EXPECT_LE(progress, static_cast<size_t>(elapsed / 0.08) + 1);
    EXPECT_EQ(statuses.back().text.rfind("已停止", 0), 0u);
}

TEST_F(Runner, StartingAgainStopsThePreviousRunFirst) {
    auto first = std::make_unique<TestJob>(injector, 0, 10);
    ASSERT_TRUE(runner->Start(std::move(first)));
    ASSERT_TRUE(runner->Start(std::make_unique<TestJob>(injector, 1, 0)));
    WaitDone(2);
    Collect();
    EXPECT_EQ(doneCount, 2);
    std::vector<std::string> finals;
    for (const auto& s : statuses) {
        if (s.code != EngineStatus::Running) finals.push_back(s.text.substr(0, 9));
    }
    EXPECT_EQ(finals, (std::vector<std::string>{"已停止", "已完成"}));
}

TEST_F(Runner, ThreadThatCannotStartIsLoggedAndDeletesTheJob) {
    JobRunner failing(poster, log, {}, [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    failing.SetOwnerWindow(kOwner);
    EXPECT_FALSE(failing.Start(std::make_unique<TestJob>(injector, 1, 0)));
    EXPECT_FALSE(failing.IsBusy());
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(poster.Messages().empty());
    const std::string logged = files.files["/app/clicker.log"];
    EXPECT_EQ(logged.rfind("无法创建执行线程（std::thread）: ", 0), 0u) << logged;
    EXPECT_NE(logged.find(std::to_string(static_cast<int>(std::errc::resource_unavailable_try_again))), std::string::npos)
        << logged;
}

TEST_F(Runner, FailedPostsFreeTheirTexts) {
    poster.accept = false;
    ASSERT_TRUE(runner->Start(std::make_unique<TestJob>(injector, 3, 0)));
    while (runner->IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(poster.Messages().empty());  // and the leak checker finds nothing
}

// A job that ignores the stop until the test lets it end.
class Stubborn : public Job {
public:
    Stubborn(InputInjector& i, std::atomic<bool>& stepping, std::shared_future<void> release,
             std::atomic<bool>& finished)
        : Job(i, 1, 0, InputMode::Office), stepping_(stepping), release_(std::move(release)), finished_(finished) {}
    ~Stubborn() override { finished_ = true; }
    StepEnd Step(Pacer&) override {
        stepping_ = true;
        release_.wait();
        return kStepDone;
    }

private:
    std::atomic<bool>& stepping_;
    std::shared_future<void> release_;
    std::atomic<bool>& finished_;
};

// Engine threads that end are counted, so a test can wait for a thread that was let go.
struct StubbornRun {
    static constexpr std::uint32_t kJoinWaitMs = 50;
    std::promise<void> release;
    std::atomic<bool> stepping{false};
    std::atomic<bool> finished{false};
    std::atomic<int> threadsEnded{0};

    JobRunner::ThreadStarter Starter() {
        return [this](std::function<void()> body) {
            return std::thread([this, body = std::move(body)] {
                body();
                ++threadsEnded;
            });
        };
    }
    std::unique_ptr<Stubborn> Job(InputInjector& injector) {
        return std::make_unique<Stubborn>(injector, stepping, release.get_future().share(), finished);
    }
    void WaitUntilStepping() {
        while (!stepping) std::this_thread::yield();
    }
};

// A thread that ignores the stop for longer than the join wait outlives the
// runner; it must neither crash nor post to the window that has gone.
TEST_F(Runner, LateThreadOutlivesTheRunnerSafely) {
    StubbornRun stubborn;
    auto late =
        std::make_unique<JobRunner>(poster, log, nullptr, stubborn.Starter(), JobRunner::Times{StubbornRun::kJoinWaitMs});
    late->SetOwnerWindow(kOwner);
    ASSERT_TRUE(late->Start(stubborn.Job(injector)));
    stubborn.WaitUntilStepping();
    const size_t before = poster.Messages().size();
    late.reset();  // waits out the join wait, then lets the thread go
    EXPECT_FALSE(stubborn.finished);
    stubborn.release.set_value();
    while (stubborn.threadsEnded == 0) std::this_thread::yield();
    EXPECT_TRUE(stubborn.finished);
    EXPECT_EQ(poster.Messages().size(), before);
    Collect();
}

// The engine thread stays for the next job: no thread per run, and its one
// warm-up runs before its first job, on that thread.
TEST_F(Runner, OneEngineThreadWarmedOnceServesEveryRun) {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    int warmUps = 0;
    std::thread::id warmedOn;
    JobRunner warmed(poster, log, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++warmUps;
        warmedOn = std::this_thread::get_id();
    });
    warmed.SetOwnerWindow(kOwner);
    for (int run = 0; run < 3; ++run) {
        auto job = std::make_unique<TestJob>(injector, 2, 0);
        job->onStep = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            threads.push_back(std::this_thread::get_id());
        };
        ASSERT_TRUE(warmed.Start(std::move(job)));
        WaitDone(static_cast<size_t>(run) + 1);
    }
    Collect();
    EXPECT_EQ(doneCount, 3);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(warmUps, 1);
    ASSERT_EQ(threads.size(), 6u);
    for (const auto& id : threads) EXPECT_EQ(id, warmedOn);
    EXPECT_NE(warmedOn, std::this_thread::get_id());
}

// A run that does not end within the join wait is let go with its thread; a
// new engine thread takes the next job, and both runs still report their end.
TEST_F(Runner, AStuckRunIsLetGoAndTheNextJobGetsAFreshEngine) {
    StubbornRun stubborn;
    JobRunner stuck(poster, log, nullptr, stubborn.Starter(), JobRunner::Times{StubbornRun::kJoinWaitMs});
    stuck.SetOwnerWindow(kOwner);
    std::atomic<int> quickSteps{0};
    ASSERT_TRUE(stuck.Start(stubborn.Job(injector)));
    stubborn.WaitUntilStepping();
    auto quick = std::make_unique<TestJob>(injector, 1, 0);
    quick->onStep = [&] { ++quickSteps; };
    ASSERT_TRUE(stuck.Start(std::move(quick)));  // waits out the join wait for the stubborn one first
    WaitDone();
    EXPECT_EQ(quickSteps, 1);
    EXPECT_FALSE(stubborn.finished);
    stubborn.release.set_value();
    WaitDone(2);
    EXPECT_TRUE(stubborn.finished);
    Collect();
    EXPECT_EQ(doneCount, 2);
    std::vector<std::string> finals;
    for (const auto& st : statuses) {
        if (st.code != EngineStatus::Running) finals.push_back(st.text);
    }
    std::sort(finals.begin(), finals.end());
    EXPECT_EQ(finals, (std::vector<std::string>{"已停止（共 1 次）", "已完成（共 1 次）"}));
    // The let-go thread counts its end into `stubborn`: it must have ended before the test's stack
    // goes (the fresh engine thread ends only with the runner, after this).
    while (stubborn.threadsEnded == 0) std::this_thread::yield();
}

// The hook thread signals the stop itself, while the window's thread may be busy.
TEST_F(Runner, AStopSignalledFromAnotherThreadEndsTheRun) {
    auto job = std::make_unique<TestJob>(injector, 0, 2);
    TestJob* raw = job.get();
    ASSERT_TRUE(runner->Start(std::move(job)));
    while (raw->steps < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread hookThread([this] { runner->SignalStop(); });
    hookThread.join();
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.back().text.rfind("已停止（共 ", 0), 0u);
    EXPECT_FALSE(runner->IsBusy());
}

// A job handed over just as the run before it ends (here from the end of that run itself):
// the engine stays busy until that job has run, so that a stop asked for it is not lost.
TEST_F(Runner, AJobHandedOverAsARunEndsKeepsTheEngineBusy) {
    auto first = std::make_unique<TestJob>(injector, 1, 0);
    auto second = std::make_unique<TestJob>(injector, 0, 2);  // until stopped
    TestJob* next = second.get();
    first->onDestroy = [this, &second] { runner->Start(std::move(second)); };
    ASSERT_TRUE(runner->Start(std::move(first)));
    WaitDone();
    while (next->steps < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(runner->IsBusy());
    runner->Stop();
    WaitDone(2);
    Collect();
    EXPECT_EQ(doneCount, 2);
    EXPECT_FALSE(runner->IsBusy());
}

size_t ThreadsOfThisProcess() {
    size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(tasks);
    }
    return count;
}

// A thousand starts and stops of every kind of job, stopped at every moment a
// user might: one UM_JOB_DONE each, nothing left held, no thread left behind.
TEST_F(Runner, SoakOfAThousandStartsAndStops) {
    constexpr int kRuns = 1000;
    // Counted once a thread has been made: a sanitizer starts one of its own with the first.
    runner->Prepare();
    const size_t threadsBefore = ThreadsOfThisProcess();
    desktop.AddWindow(0x500, "Target");
    desktop.foreground = 0x500;
    auto recording = std::make_shared<EventList>();
    recording->Append(RecordedEvent::Key(0, true, 0x10, 0x2A));
    recording->Append(RecordedEvent::Button(0.001, 1, true, 5, 5));
    recording->Append(RecordedEvent::Key(0.002, true, 0x41, 0x1E));
    {
        JobRunner soak(poster, log, [this] { injector.WarmUp(); });
        soak.SetOwnerWindow(kOwner);
        for (int run = 0; run < kRuns; ++run) {
            const InputMode mode = static_cast<InputMode>(run % 3);
            std::unique_ptr<Job> job;
            switch (run % 4) {
                case 0: job = std::make_unique<KeyJob>(injector, 0, 1, mode, 0x41); break;
                case 1: job = std::make_unique<MouseJob>(injector, 0, 0, mode, MouseActionNames()[3]); break;
                case 2: job = std::make_unique<ReplayJob>(injector, 0, 1, mode, recording, false); break;
                default: job = std::make_unique<ReplayJob>(injector, 2, 0, mode, recording, true); break;
            }
            ASSERT_TRUE(soak.Start(std::move(job)));
            if (run % 5 != 0) std::this_thread::sleep_for(std::chrono::microseconds((run * 7919) % 3000));
            if (run % 2 == 0) {
                soak.SignalStop();
            } else {
                soak.Stop();
            }
        }
        soak.Stop();
        ASSERT_TRUE(poster.WaitFor(UM_JOB_DONE, kRuns, 60000));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Collect();
    EXPECT_EQ(doneCount, kRuns);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);

    // What went down came up again, in every mode.
    std::map<std::string, int> down;
    for (const platform::InputCall& c : desktop.Calls()) {
        if (c.kind == platform::InputCall::Keyboard) {
            down["key " + std::to_string(c.key.vk) + "/" + std::to_string(c.key.scan)] +=
                (c.key.flags & win::kKeyEventKeyUp) ? -1 : 1;
        } else if (c.kind == platform::InputCall::Mouse) {
            const std::uint32_t f = c.mouse.flags;
            if (f & win::kMouseEventLeftDown) ++down["left"];
            if (f & win::kMouseEventLeftUp) --down["left"];
            if (f & win::kMouseEventRightDown) ++down["right"];
            if (f & win::kMouseEventRightUp) --down["right"];
        } else if (c.kind == platform::InputCall::Post) {
            if (c.message == win::kWmKeyDown) ++down["posted key " + std::to_string(c.wParam)];
            if (c.message == win::kWmKeyUp) --down["posted key " + std::to_string(c.wParam)];
            if (c.message == win::kWmLButtonDown || c.message == win::kWmRButtonDown) ++down["posted button"];
            if (c.message == win::kWmLButtonUp || c.message == win::kWmRButtonUp) --down["posted button"];
        }
    }
    for (const auto& [what, count] : down) EXPECT_EQ(count, 0) << what;
}

// An elevated program in front refuses our input: the run says so and why, once.
TEST_F(Runner, InputTheSystemRefusesEndsTheRunWithTheReason) {
    desktop.refuseInput = true;
    ASSERT_TRUE(runner->Start(std::make_unique<KeyJob>(injector, 5, 10, InputMode::Office, 0x41)));
    WaitDone();
    Collect();
    const std::string reason =
        "系统拦截了模拟输入（前台是以管理员身份运行的程序或安全桌面）：请以管理员身份运行 Klikzo，或先切换到普通窗口";
    EXPECT_EQ(statuses.back().text, reason);
    EXPECT_EQ(statuses.back().code, EngineStatus::Stopped);
    const std::string& logText = files.files["/app/clicker.log"];
    EXPECT_EQ(logText.find(reason), logText.rfind(reason));
    EXPECT_NE(logText.find(reason), std::string::npos);

    // Posted messages need no permission: post mode goes on.
    poster.Take();  // their texts were taken over above
    desktop.foreground = 0x500;
    desktop.AddWindow(0x500, "Target");
    ASSERT_TRUE(runner->Start(std::make_unique<KeyJob>(injector, 1, 0, InputMode::Post, 0x41)));
    WaitDone();
    Collect();
    EXPECT_EQ(statuses.back().text, "已完成（共 1 次）");
}

}  // namespace
}  // namespace klikzo
