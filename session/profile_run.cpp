/*
 * Opens the program with the profile named on the command line and, with --run, starts the job of
 * its page. Choose has to come before Start, since it leaves its failure in chooseFailure_, which
 * Start looks at first. Start then records in started_ and outOfMemory_ what the exit code is
 * worked out from.
 */
#include "session/profile_run.h"

#include <new>

#include "session/rules/profile_names.h"
#include "session/rules/profile_page.h"
#include "session/rules/recording_names.h"

namespace klikzo {

namespace {

// The setting that holds how often a page's job repeats; the macro page has none.
std::optional<Setting> CountOf(PageId page) {
    // A page without a count gives nothing, and Start takes that as the sign that the page cannot
    // be run.
    switch (page) {
        case PageId::Mouse:
            return Setting::MouseCount;
        case PageId::Key:
            return Setting::KeyCount;
        case PageId::Recording:
            return Setting::RecLoop;
        case PageId::Sequence:
            return Setting::SeqLoop;
        default:
            return std::nullopt;
    }
}

}  // namespace

ProfileRun::ProfileRun(SessionServices& services, AppView& view, RunControl& runs, SettingsKeeper& settings,
                       ProfileRequest request)
    : services_(services), view_(view), runs_(runs), settings_(settings), request_(std::move(request)) {}

// The log gets each line; the console only when an output for it is set, as calling an empty
// function object would throw.
void ProfileRun::Say(const std::string& text) {
    services_.log.WriteLogEntry("--profile: " + text);
    if (services_.console) services_.console(text);
}

// A reserved name without --run is no failure: nothing is chosen and the choice in force stays.
// With --run it is refused. The reason is both returned and kept, so Start can say it later.
std::string ProfileRun::Choose() {
    const TypedProfileName judged = JudgeProfileName(request_.name);
    if (judged.verdict == ProfileNameVerdict::Reserved && !request_.run) return {};
    if (judged.verdict == ProfileNameVerdict::Reserved) {
        chooseFailure_ = kReservedProfileName;
    } else if (judged.verdict != ProfileNameVerdict::Use) {
        chooseFailure_ = kUnsafeRecordingName;
    } else {
        chooseFailure_ = settings_.ChooseProfile(judged.name);
    }
    return chooseFailure_;
}

bool ProfileRun::Start() {
    if (!chooseFailure_.empty()) {
        Say(chooseFailure_);
        return false;
    }
    const PageId page = ProfilePageOf(settings_.ChosenProfileOwn().page);
    const std::optional<Setting> count = CountOf(page);
    if (!count) {
        Say(kRunOfMacroPage);
        return false;
    }
    if (request_.count) {
        // Shown as it runs; never saved, as nothing of a --run is.
        ConfigDocument shown = settings_.Document();
        shown.SetString(*count, *request_.count);
        view_.ShowFields(shown);
    }
    try {
        // If memory runs out during the call, the assignment is never reached, so started_ stays
        // false and only outOfMemory_ is set.
        started_ = runs_.StartPage(
            page, [this](const std::string& text) { Say(text); }, false);
    } catch (const std::bad_alloc&) {
        OnOutOfMemory();
    }
    return started_;
}

// The message is said once, however often this is called; the flag stays set for the exit code.
void ProfileRun::OnOutOfMemory() {
    if (!outOfMemory_) Say(kPlayOutOfMemory);
    outOfMemory_ = true;
}

}  // namespace klikzo
