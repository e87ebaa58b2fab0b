/*
 * Turns a command-line request into a ReplayOrder, starts it through RunControl and later
 * translates the outcome into an exit code. Start checks the name and the mode and leaves the
 * texts of the numbers to StartReplay, which reports through Say. started_ and outOfMemory_ carry
 * the result from Start, or from a later OnOutOfMemory, to ExitCode.
 */
#include "session/play_run.h"

#include <new>

#include "platform/ascii.h"
#include "session/rules/recording_names.h"

namespace klikzo {

PlayRun::PlayRun(SessionServices& services, RunControl& runs, const SettingsKeeper& settings,
                 PlayRequest request, Tell tell)
    : services_(services),
      runs_(runs),
      settings_(settings),
      request_(std::move(request)),
      tell_(std::move(tell)) {}

// The log gets each message; beyond it there is one listener, tell_ if given, else the console if
// there is one.
void PlayRun::Say(const std::string& text) {
    services_.log.WriteLogEntry("--play: " + text);
    if (tell_) {
        tell_(text);
    } else if (services_.console) {
        services_.console(text);
    }
}

std::optional<InputMode> PlayRun::Mode() const {
    return ParseInputMode(request_.mode ? *request_.mode : settings_.Document().GetString(Setting::Mode));
}

std::string PlayRun::RecordingName() const {
    // An empty name stays empty instead of gaining an extension, so ShowIn then chooses no
    // recording.
    return request_.name.empty() ? std::string() : WithTxtExtension(request_.name);
}

void PlayRun::ShowIn(AppView& view) const {
    view.SelectRecording(RecordingName());
    if (const auto mode = Mode()) view.ShowMode(*mode);
}

bool PlayRun::Start() {
    const auto orDefault = [](const std::optional<std::string>& given, Setting setting) {
        // The default comes from the settings table, not from what the user has stored.
        return given ? *given : std::string(InfoOf(setting).text);
    };
    if (request_.name.empty()) {
        Say(kPlayWithoutName);
        return false;
    }
    const std::optional<InputMode> mode = Mode();
    if (!mode) {
        Say("模式 必须是 office、game 或 post");
        return false;
    }
    const ConfigDocument& stored = settings_.Document();
    ReplayOrder order;
    order.name = RecordingName();
    order.loop = orDefault(request_.count, Setting::RecLoop);
    order.gap = orDefault(request_.gap, Setting::RecGap);
    order.speed = orDefault(request_.speed, Setting::RecSpeed);
    order.jitter = stored.GetString(Setting::RecJitter);
    // The page's gap range goes with the page's gap: a --gap is that gap, fixed.
    order.gapMax = request_.gap ? std::string() : stored.GetString(Setting::RecGapMax);
    // With a stored range of 200 to 500 and no --gap, the order gets gap 200 and gapMax 500. With
    // --gap=300, gapMax is empty and the gap stays 300. A blank stored maximum leaves the table's
    // default gap, not the page's.
    if (!platform::TrimAsciiBlanks(order.gapMax).empty()) order.gap = stored.GetString(Setting::RecGap);
    order.mode = *mode;
    try {
        started_ = runs_.StartReplay(
            order, [this](const std::string& text) { Say(text); }, false);
    } catch (const std::bad_alloc&) {
        // The exception came before the assignment, so started_ is still false and Start reports
        // failure.
        OnOutOfMemory();
    }
    return started_;
}

void PlayRun::OnOutOfMemory() {
    // Said once, however often this is called.
    if (!outOfMemory_) Say(kPlayOutOfMemory);
    outOfMemory_ = true;
}

int CommandLineRunExitCode(bool started, bool outOfMemory, const RunControl& runs) {
    // Checked first, so a run that started and then ran out of memory also gives 2.
    if (!started || outOfMemory || runs.LastEnd() == EngineStatus::OutOfMemory) return kPlayNotStarted;
    if (runs.Active()) return kPlayStopped;
    return runs.LastEnd() == EngineStatus::Completed ? kPlayCompleted : kPlayStopped;
}

int PlayRun::ExitCode(const RunControl& runs) const {
    return CommandLineRunExitCode(started_, outOfMemory_, runs);
}

}  // namespace klikzo
