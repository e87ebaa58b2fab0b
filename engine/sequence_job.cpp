#include "engine/sequence_job.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/post_target.h"
#include "model/key_names.h"
#include "platform/utf.h"

namespace klikzo {

std::vector<std::u16string> Utf16Characters(const std::string& utf8) {
    const std::wstring wide = platform::Utf8ToWide(utf8);
    std::vector<std::u16string> characters;
    for (size_t i = 0; i < wide.size(); ++i) {
        std::u16string character(1, static_cast<char16_t>(wide[i]));
        const bool high = wide[i] >= 0xD800 && wide[i] <= 0xDBFF;
        if (high && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            character += static_cast<char16_t>(wide[++i]);
        }
        characters.push_back(std::move(character));
    }
    return characters;
}

SequenceJob::SequenceJob(InputInjector& injector, InputMode mode, std::vector<SequenceStep> steps,
                         SequenceRhythm rhythm)
    : Job(injector, rhythm.passes, rhythm.gapMs, mode), rhythm_(rhythm), draws_(rhythm.seed) {
    steps_.reserve(steps.size());
    for (SequenceStep& step : steps) {
        Planned planned;
        switch (step.kind) {
            case StepKind::Mouse:
                planned.mouse = DecodeMouseAction(step.action);
                break;
            case StepKind::Key:
                planned.vk = static_cast<unsigned>(KeyCodeOfName(step.action));
                break;
            case StepKind::Text:
                planned.characters = Utf16Characters(step.text);
                break;
        }
        planned.step = std::move(step);
        steps_.push_back(std::move(planned));
    }
}

std::string SequenceJob::Name() const { return "连点序列"; }

void SequenceJob::Prepare() {
    Job::Prepare();
    window_ = targetWindow;
    if (mode != InputMode::Post) return;
    WindowHandle above = targetWindow;
    bool everyStepHasOne = true;
    for (Planned& planned : steps_) {
        const SequenceStep& step = planned.step;
        if (step.kind == StepKind::Mouse && step.point) {
            above = PostTargetAt(injector_.System(), *step.point, step.pickedWindow);
        }
        planned.window = above;
        everyStepHasOne = everyStepHasOne && above != 0;
    }
    // Without a window for every step the run does not start, and says so.
    targetWindow = everyStepHasOne && !steps_.empty() ? steps_.front().window : 0;
    UseWindow(targetWindow);
}

std::vector<WindowHandle> SequenceJob::StepWindows() const {
    std::vector<WindowHandle> windows;
    for (const Planned& planned : steps_) windows.push_back(planned.window);
    return windows;
}

void SequenceJob::UseWindow(WindowHandle window) {
    if (window == window_) return;
    window_ = window;
    channel_.SetTarget(window);
}

Job::StepEnd SequenceJob::Step(Pacer& pacer) {
    ++pass_;
    // Nothing follows the last doing of the last step of the last pass: no wait for it.
    const bool lastPass = repeatCount != 0 && pass_ >= static_cast<long long>(repeatCount);
    for (size_t k = 0; k < steps_.size(); ++k) {
        const Planned& planned = steps_[k];
        char position[64];
        std::snprintf(position, sizeof position, "第 %lld 遍 第 %zu 步", pass_, k + 1);
        TellPosition(position);
        if (mode == InputMode::Post) UseWindow(planned.window);
        for (std::uint32_t r = 0; r < planned.step.repeat; ++r) {
            if (pacer.Stopped() || !Do(planned, pacer)) {
                channel_.ReleaseHeld();
                return kStepCutShort;
            }
            if (lastPass && k + 1 == steps_.size() && r + 1 == planned.step.repeat) break;
            const double waitMs = draws_.DelayMs(planned.step.waitMs, rhythm_.jitterMs);
            const bool again = r + 1 < planned.step.repeat;
            // The last step's wait runs into the gap between passes.
            const double roomMs = waitMs + (!again && k + 1 == steps_.size() ? delayMs : 0);
            AimAhead(again ? k : (k + 1) % steps_.size(), pacer, pacer.Due() + roomMs / 1000);
            if (waitMs > 0 && pacer.StopDuring(waitMs)) {
                channel_.ReleaseHeld();
                return kStepCutShort;
            }
        }
    }
    return kStepDone;
}

// A move of the pointer takes the system a while (up to a millisecond under Wine): made at the
// deadline, it would hold back the press that follows it. So the pointer goes to the next
// point before the wait for it; at the press it is there already, unless something moved it.
// An office press carries its point in its own event: a wait too short for a move is left to
// it, as a move made there would only end after the press's deadline.
void SequenceJob::AimAhead(size_t k, Pacer& pacer, double due) {
    const SequenceStep& step = steps_[k].step;
    if (mode == InputMode::Post || step.kind != StepKind::Mouse || !step.point) return;
    const double began = pacer.Now();
    const double slowest = *std::max_element(recentMoves_.begin(), recentMoves_.end());
    if (mode == InputMode::Office && due - began < slowest) return;
    if (!channel_.MoveAheadTo(*step.point)) return;
    recentMoves_[nextMove_] = pacer.Now() - began;
    nextMove_ = (nextMove_ + 1) % recentMoves_.size();
}

bool SequenceJob::Do(const Planned& planned, Pacer& pacer) {
    const SequenceStep& step = planned.step;
    const int holdMs = static_cast<int>(step.holdMs);
    switch (step.kind) {
        case StepKind::Mouse:
            if (step.point) {
                channel_.AimAt(*step.point);
            } else {
                channel_.AimAtPointer();
            }
            if (planned.mouse.button < 0) {
                channel_.Wheel(planned.mouse.wheelDelta);
                return true;
            }
            return channel_.ClickButton(planned.mouse.button, holdMs, planned.mouse.doubleClick, pacer);
        case StepKind::Key:
            return channel_.PressKey(planned.vk, holdMs, pacer);
        case StepKind::Text:
            for (const std::u16string& character : planned.characters) {
                // A long text held 0 ms has no wait to end at the stop: it looks between characters.
                if (pacer.Stopped() || !channel_.TypeCharacter(character, holdMs, pacer)) return false;
            }
            return true;
    }
    return true;
}

}  // namespace klikzo
