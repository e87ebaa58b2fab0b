/*
 * Turns a page's fields into a job and follows the run to its end. StartPage and StartReplay build
 * a job, let GuardRun add the run options' limits and pass it to HandOver, which marks it active
 * and gives it to the runner. The engine's words come back through OnStatus and the end through
 * OnJobDone; the first of these, or the AfterStart timer, brings Settle, which does the window's
 * waiting work. Fields are read through the methods ending in Now, which take them from the
 * settings document while the window lags behind a chosen profile.
 */
#include "session/run_control.h"

#include <algorithm>

#include "engine/post_target.h"
#include "engine/replay_job.h"
#include "model/key_names.h"
#include "platform/clock.h"
#include "platform/failure_code.h"
#include "platform/thread_priority.h"
#include "session/recording_reads.h"
#include "session/rules/extras_rules.h"
#include "session/rules/recording_names.h"
#include "session/rules/run_option_rules.h"
#include "session/rules/run_rules.h"
#include "session/rules/sequence_rules.h"
#include "session/rules/status_texts.h"
#include "session/rules/stored_fields.h"

namespace klikzo {

namespace {

// The fields, judged in the order given: the first that cannot be used is named,
// once, and every later call then gives nothing.
class FieldJudge {
public:
    // Keeps a reference to the callback, not a copy, so a judge must not outlive the `warn` it was
    // given; the builders below keep theirs as locals.
    explicit FieldJudge(const RunControl::Warn& warn) : warn_(warn) {}

    bool Ok() const { return ok_; }
    void Fail(const std::string& text) {
        if (ok_) warn_(text);
        ok_ = false;
    }
    // A count or a delay.
    std::uint32_t Whole(const char* label, const std::string& text) {
        if (!ok_) return 0;
        const auto value = ParseWholeNumber(text);
        if (!value) Fail(NotAWholeNumberText(label));
        // The 0 returned for a bad text looks like a real count, so a caller must ask Ok() before
        // it uses any of the values.
        return value.value_or(0);
    }
    std::uint32_t InRange(const char* label, const std::string& text, std::uint32_t min, std::uint32_t max) {
        if (!ok_) return 0;
        const auto value = ParseNumberIn(text, min, max);
        if (!value) Fail(OutOfRangeText(label, min, max));
        return value.value_or(0);
    }
    // Jitter is judged before hold, so with both wrong only the jitter is named. No seed is set
    // here: the builders draw one later, if the job needs it.
    PressTiming Timing(const std::string& jitter, const std::string& hold) {
        PressTiming timing;
        timing.jitterMs = InRange("随机浮动", jitter, 0, kMaxJitterMs);
        timing.holdMs = static_cast<int>(InRange("按住时长", hold, 0, kMaxHoldMs));
        return timing;
    }

private:
    const RunControl::Warn& warn_;
    bool ok_ = true;
};

}  // namespace

RunControl::RunControl(SessionServices& services, AppView& view, RecordingsLibrary& recordings,
                       SettingsKeeper& settings, const PointPicker& picker,
                       std::function<void()> activityChanged)
    : services_(services),
      view_(view),
      recordings_(recordings),
      settings_(settings),
      picker_(picker),
      activityChanged_(std::move(activityChanged)),
      runner_(
          services.poster, services.log,
          [&injector = services.injector] {
              // Raises the thread that calls it, so it has to run inside the runner's callback;
              // called in the constructor's body it would raise the constructing thread instead.
              platform::RaiseCurrentThreadPriority();
              injector.WarmUp();
          },
          services.startEngineThread, services.engineTimes) {}

void RunControl::Prepare() { runner_.Prepare(); }

void RunControl::SetOwnerWindow(platform::WindowHandle window) { runner_.SetOwnerWindow(window); }

bool RunControl::StartPage(PageId page, const Warn& warn, bool saveSettingsAfter, double askedAt, double startAt) {
    // The box stands in when the caller gave no `warn`, so the builders and GuardRun can call
    // theirs without testing it.
    const Warn box =
        warn ? warn : [this](const std::string& text) { view_.ShowMessage(text, BoxKind::Warning); };
    // Stays null for a page without a branch here, such as the macro page: StartPage then returns
    // false without a warning.
    std::unique_ptr<Job> job;
    if (page == PageId::Mouse) {
        job = BuildMouseJob(box);
    } else if (page == PageId::Key) {
        job = BuildKeyJob(box);
    } else if (page == PageId::Recording) {
        // The texts go into the order unjudged; BuildReplay judges them, as it does for a replay
        // that comes through StartReplay.
        const RecordingFields fields = RecordingFieldsNow();
        ReplayOrder order;
        order.name = fields.selected;
        order.loop = fields.loop;
        order.gap = fields.gap;
        order.gapMax = fields.gapMax;
        order.speed = fields.speed;
        order.jitter = fields.jitter;
        order.turbo = fields.turbo;
        order.mode = Mode();
        job = BuildReplay(order, box);
    } else if (page == PageId::Sequence) {
        job = BuildSequence(box);
    }
    // GuardRun comes second because it arms the pointer watch: a job that could not be built
    // leaves the watch as it was.
    if (!job || !GuardRun(*job, box, askedAt, startAt)) return false;
    HandOver(std::move(job), saveSettingsAfter);
    return true;
}

bool RunControl::StartReplay(const ReplayOrder& order, const Warn& warn, bool saveSettingsAfter) {
    std::unique_ptr<Job> job = BuildReplay(order, warn);
    // Without a time of asking, GuardRun counts a delayed start from now.
    if (!job || !GuardRun(*job, warn)) return false;
    HandOver(std::move(job), saveSettingsAfter);
    return true;
}

// While a profile's hotkey has chosen a profile the window has not shown yet, its fields are the
// settings' own; the window's otherwise.
InputMode RunControl::Mode() const {
    return settings_.ViewBehind() ? StoredMode(settings_.Document()) : view_.ChosenMode();
}
MouseFields RunControl::MouseFieldsNow() const {
    return settings_.ViewBehind() ? StoredMouseFields(settings_.Document()) : view_.ReadMouseFields();
}
KeyFields RunControl::KeyFieldsNow() const {
    return settings_.ViewBehind() ? StoredKeyFields(settings_.Document()) : view_.ReadKeyFields();
}
RecordingFields RunControl::RecordingFieldsNow() const {
    // Read even when the settings are used, because the chosen recording and record-or-replay
    // exist only in the window.
    const RecordingFields shown = view_.ReadRecordingFields();
    return settings_.ViewBehind() ? StoredRecordingFields(settings_.Document(), shown) : shown;
}
Sequence RunControl::SequenceNow() const {
    return settings_.ViewBehind() ? StoredSequence(settings_.Document()) : view_.ReadSequence();
}

// Judges the fields in the order count, delay, jitter, hold, point, area, so that the user hears
// of the first wrong one. The system is asked about the screens only where the fields call for it.
std::unique_ptr<Job> RunControl::BuildMouseJob(const Warn& warn) {
    const MouseFields fields = MouseFieldsNow();
    FieldJudge judge(warn);
    const std::uint32_t count = judge.Whole("点击次数", fields.count);
    const std::uint32_t delay = judge.Whole("每次延迟", fields.delay);
    PressTiming timing = judge.Timing(fields.jitter, fields.hold);
    ClickPlace place;
    if (judge.Ok() && fields.fixedPoint) {
        place.screen = services_.input.VirtualScreen();
        const auto x = ParseCoordinate(fields.x), y = ParseCoordinate(fields.y);
        // The point must lie on a single monitor, not just within the bounds of them all. With
        // 1920x1080 at (0,0) and 1280x720 at (1920,0), the point (2000,900) is within the common
        // bounds but on neither screen, and is refused.
        const std::vector<platform::Rect> screens = services_.input.Screens();
        const bool onAScreen =
            x && y && std::any_of(screens.begin(), screens.end(), [&](const platform::Rect& s) {
                return s.Contains({*x, *y});
            });
        // Asked first, because a coordinate that cannot be parsed leaves onAScreen false too and
        // would be reported as a point off the screens. The last branch may dereference x and y,
        // since onAScreen is true only when both are set.
        if (!IsWholeNumber(fields.x) || !IsWholeNumber(fields.y)) {
            judge.Fail(kPointNotNumbers);
        } else if (!onAScreen) {
            judge.Fail(PointOffScreensText(fields.x, fields.y, screens));
        } else {
            place.point = platform::Point{*x, *y};
        }
    }
    place.areaRadius = static_cast<int>(judge.InRange("随机范围", fields.area, 0, kMaxAreaRadius));
    if (!judge.Ok()) return nullptr;
    // Only where something is drawn: a fresh seed, like the screen's size, costs a
    // call into the system on the way from the hotkey to the first click.
    if (place.areaRadius > 0 && !fields.fixedPoint) place.screen = services_.input.VirtualScreen();
    if (timing.jitterMs > 0 || place.areaRadius > 0) timing.seed = FreshSeed();
    // Read once, so that the job and the choice to aim at a window go by the same mode.
    const InputMode mode = Mode();
    auto job =
        std::make_unique<MouseJob>(services_.injector, count, delay, mode, fields.action, timing, place);
    // Only a fixed point lets the receiving window be looked up before the run; without one the
    // job gets no target here.
    if (mode == InputMode::Post && place.point) AimAtPoint(*job, *place.point);
    return job;
}

// Bad run options return before the job or the pointer watch is touched. Otherwise the time limit,
// the start and the watch are set from one judged set of guards.
bool RunControl::GuardRun(Job& job, const Warn& warn, double askedAt, double startAt) {
    std::string wrong;
    const std::optional<RunGuards> guards = JudgeRunGuards(settings_.RunOptions(), wrong);
    if (!guards) {
        warn(wrong);
        return false;
    }
    job.timeLimitSeconds = guards->timeLimitSeconds;
    // From the moment asked, unless that is not a moment just gone (a stamp of an earlier press).
    const double now = NowSeconds();
    // With askedAt 100.0, now 100.3 and a delay of 3 s, the run is due at 103.0, not 103.3. A
    // stamp of 0, one a second old or more, or one later than now is replaced by now.
    const double asked = askedAt <= now && now - askedAt < kLongestStartWaySeconds ? askedAt : now;
    // A set time wins over the moment asked, and the delay is added to it: startAt 500 with a
    // delay of 3 gives 503. With neither a set time nor a delay, the job keeps its own default for
    // startAt.
    if (startAt > 0) {
        job.startAt = startAt + guards->startDelaySeconds;
    } else if (guards->startDelaySeconds > 0) {
        job.startAt = asked + guards->startDelaySeconds;
    }
    // Comes last, when nothing in here can fail any more, so a refused run does not change the
    // watch.
    services_.injector.Pointer().Arm(guards->mouseMovePx);
    return true;
}

void RunControl::AimAtPoint(Job& job, platform::Point point) {
    platform::InputSystem& input = services_.input;
    // A window the user picked at this very point is passed along, so that the choice of target
    // can take it into account. A target of 0 goes to the job with an empty note.
    const platform::WindowHandle target = PostTargetAt(input, point, picker_.WindowPickedAt(point));
    job.AimAtWindow(target, target != 0 ? "（点击窗口" + WindowLabel(input, target) + "）" : std::string());
}

std::unique_ptr<Job> RunControl::BuildKeyJob(const Warn& warn) {
    const KeyFields fields = KeyFieldsNow();
    const int vk = KeyCodeOfName(fields.key);
    // 0 means that no key has this name. Returning here, before there is a judge, keeps it to one
    // warning even if other fields are wrong too.
    if (vk == 0) {
        warn(InvalidKeyText(fields.key));
        return nullptr;
    }
    FieldJudge judge(warn);
    const std::uint32_t count = judge.Whole("点击次数", fields.count);
    const std::uint32_t delay = judge.Whole("每次延迟", fields.delay);
    PressTiming timing = judge.Timing(fields.jitter, fields.hold);
    if (!judge.Ok()) return nullptr;
    if (timing.jitterMs > 0) timing.seed = FreshSeed();
    return std::make_unique<KeyJob>(services_.injector, count, delay, Mode(),
                                    static_cast<std::uint32_t>(vk), timing);
}

std::unique_ptr<Job> RunControl::BuildReplay(const ReplayOrder& order, const Warn& warn) {
    const std::string& name = order.name;
    if (name.empty()) {
        warn("请先在左侧选择一个录制文件。");
        return nullptr;
    }
    // Checked before the name is used to read anything: the name can come from an order and not
    // just from the page's list.
    if (!IsSafeRecordingName(name)) {
        warn(kUnsafeRecordingName);
        return nullptr;
    }
    EventList read;
    const auto result = ReadRecordingToPlay(recordings_, services_.log, name, read);
    // Judges the outcome of the read and the events together; an empty text means that the
    // recording can be played.
    const std::string unplayable = WhyNotPlayable(name, result, read);
    if (!unplayable.empty()) {
        warn(unplayable);
        return nullptr;
    }
    // Judged after the read, so a recording that cannot be played is named before a wrong loop,
    // gap or speed.
    std::optional<JudgedReplay> judged = JudgeReplayFields(order, warn);
    if (!judged) return nullptr;
    // Only where something is drawn: a fresh seed costs a call into the system.
    if (judged->variation.jitterMs > 0 || judged->variation.gapMaxMs) judged->variation.seed = FreshSeed();
    // The events are moved into a shared list that nobody can change, which spares a copy; `read`
    // is spent after this.
    return std::make_unique<ReplayJob>(services_.injector, judged->passes, judged->gapMs, order.mode,
                                       std::make_shared<const EventList>(std::move(read)), order.turbo,
                                       judged->speed, judged->variation);
}

std::unique_ptr<Job> RunControl::BuildSequence(const Warn& warn) {
    // The same mode judges the steps and makes the job. Read a second time, it could differ from
    // the one the steps were accepted for.
    const InputMode mode = Mode();
    const auto judged = JudgeSequence(SequenceNow(), mode, services_.input.Screens(), warn);
    if (!judged) return nullptr;
    return MakeSequenceJob(services_.injector, *judged, mode);
}

bool RunControl::StartEventReplay(SharedEventList events, const Warn& warn) {
    const RecordingFields fields = RecordingFieldsNow();
    ReplayOrder order;
    // JudgeReplayFields takes texts, so one pass without a gap is written as text to get through
    // it. Of its result only the speed is used; the job gets the numbers 1 and 0 directly.
    order.loop = "1";
    order.gap = "0";
    order.speed = fields.speed;
    std::optional<JudgedReplay> judged = JudgeReplayFields(order, warn);
    if (!judged || !events) return false;
    HandOver(std::make_unique<ReplayJob>(services_.injector, 1, 0, Mode(), std::move(events),
                                         fields.turbo, judged->speed),
             false);
    return true;
}

void RunControl::StartMacroReplay(SharedEventList events) {
    // A macro's replay is the user's own doing, at once: nothing watches over it.
    services_.injector.Pointer().Arm(0);
    // The first false turns turbo off, the second keeps HandOver from asking for a save of the
    // settings.
    HandOver(
        std::make_unique<ReplayJob>(services_.injector, 1, 0, Mode(), std::move(events), false),
        false);
    // Set after HandOver, which clears the mark for every run; set before, it would be lost.
    macroReplay_ = true;
}

void RunControl::HandOver(std::unique_ptr<Job> job, bool saveSettingsAfter) {
    jobActive_ = true;
    macroReplay_ = false;
    // Reset so that a run which never reports an end is not taken for Completed because the one
    // before it was.
    lastEnd_ = EngineStatus::Stopped;
    if (!runner_.Start(std::move(job))) {
        // No thread means no UM_JOB_DONE: undo the mark here, or nothing could start again.
        jobActive_ = false;
        // Remembered as well as shown, because Settle may show this text again with its own note
        // behind it.
        shownStatus_ = EngineStatus::Stopped;
        shownText_ = kStatusEngineDidNotStart;
        view_.ShowStatus(shownStatus_, shownText_);
    }
    // The buttons and the settings wait for the engine's first status, which it tells
    // while it waits: done now, or at a fixed time, the window's work would take the
    // processor from an event on its way out (a timer of 30 ms met the first release).
    saveSettingsWhenSettled_ = saveSettingsAfter;
    // Set after a failed start too: the timer then brings Settle, which calls activityChanged_ and
    // so lets the start buttons come back.
    settlePending_ = true;
    view_.StartTimer(SessionTimer::AfterStart, kSettleAfterMs);
}

// May run with nothing pending, as OnJobDone calls it each time, so its steps must bear repeating:
// without a save asked for, only the catching up and activityChanged_ are left.
void RunControl::Settle() {
    view_.StopTimer(SessionTimer::AfterStart);
    settlePending_ = false;
    const bool caughtUp = settings_.CatchUp();  // logs its own failure
    if (activityChanged_) activityChanged_();
    // Counts as saved when no save was asked for, so a macro's replay cannot bring up the notice
    // about unsaved settings through this part.
    const bool saved = !saveSettingsWhenSettled_ || settings_.SaveIfChanged();
    if (!saved) services_.log.WriteLogEntry(settings_.NotSavedText() + platform::TakeFailureNote());
    if (!saved || !caughtUp) {
        // Beside the run's own status, which stays the last word until its next.
        view_.ShowStatus(shownStatus_, shownText_ + "（" + settings_.NotSavedText() + "）");
    }
    saveSettingsWhenSettled_ = false;
}

void RunControl::Stop() { runner_.Stop(); }

void RunControl::StopBecause(std::string reason) {
    // Stored before the stop, so that the Stopped status which follows finds it in OnStatus.
    stopReason_ = std::move(reason);
    runner_.Stop();
}

void RunControl::OnStatus(EngineStatus status, const std::string& text) {
    // Keeps the last status that was an end; Running says nothing about how a run went.
    if (status != EngineStatus::Running) lastEnd_ = status;
    // A run stopped for the machine's sake ends in the words of why.
    const bool becauseOfReason = status == EngineStatus::Stopped && !stopReason_.empty();
    shownStatus_ = status;
    shownText_ = becauseOfReason ? stopReason_ : text;
    view_.ShowStatus(shownStatus_, shownText_);
    if (becauseOfReason) stopReason_.clear();
    // Comes last, since Settle may show the status again with a note added and builds on
    // shownText_.
    if (settlePending_) Settle();
}

void RunControl::OnJobDone() {
    // Cleared before Settle, whose activityChanged_ leads to a look at Active(): the start buttons
    // would otherwise stay disabled.
    jobActive_ = false;
    // A run may complete before its stop takes hold, and then no Stopped status has used the
    // reason; left here, it would label the end of a later run.
    stopReason_.clear();
    Settle();  // whatever waited for the timer is done now, at the latest
}

}  // namespace klikzo
