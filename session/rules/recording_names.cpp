/*
 * Turns a name typed for a recording into a verdict and the file name to go on with. Both judging
 * functions trim first, drop input that asks for nothing, and pass the rest to one shared step
 * that adds the extension and then screens the result.
 */
#include "session/rules/recording_names.h"

#include "capture/recordings_library.h"
#include "platform/ascii.h"

namespace klikzo {

namespace {

constexpr char kExtension[] = ".txt";

TypedName Finish(const std::string& trimmed) {
    std::string name = WithTxtExtension(trimmed);
    // Screened with the extension already on, so the name judged is exactly the name handed back.
    const TypedNameVerdict verdict =
        IsSafeRecordingName(name) ? TypedNameVerdict::Use : TypedNameVerdict::Unsafe;
    return {verdict, std::move(name)};
}

}  // namespace

std::string WithTxtExtension(const std::string& name) {
    return platform::EndsWithIgnoringAsciiCase(name, kExtension) ? name : name + kExtension;
}

TypedName JudgeNewName(const std::string& typed) {
    const std::string trimmed = platform::TrimAsciiBlanks(typed);
    if (trimmed.empty()) return {TypedNameVerdict::Ignore, {}};
    return Finish(trimmed);
}

TypedName JudgeRename(const std::string& typed, const std::string& selected) {
    const std::string trimmed = platform::TrimAsciiBlanks(typed);
    if (trimmed.empty() || platform::EqualsIgnoringAsciiCase(trimmed, selected)) return {TypedNameVerdict::Ignore, {}};
    return Finish(trimmed);
}

}  // namespace klikzo
