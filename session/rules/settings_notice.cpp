/*
 * Words what became of a settings or profile file that could not be used: a short text for the
 * user and one with paths for the log. Each public function chooses by the report's file state and
 * returns an empty string for a state it does not name, which callers can take as nothing to say.
 */
#include "session/rules/settings_notice.h"

#include "platform/path.h"

namespace klikzo {

namespace {

// Knows two reasons: what is not flagged as too large is called damaged. It therefore suits only a
// file that was set aside.
std::string Why(const SettingsLoadReport& report, const std::string& file = "设置文件") {
    return file + (report.tooLarge ? "超过 1 MB" : "已损坏");
}

std::string ProfileFile(const std::string& profile) { return "方案「" + profile + "」的文件"; }

}  // namespace

std::string SettingsNotice(const SettingsLoadReport& report) {
    using File = SettingsLoadReport::File;
    if (report.file == File::SetAside) {
        return Why(report) + "，已改名为 " + platform::FileNameOf(report.setAsideAs) + " 保留，本次使用默认设置";
    }
    if (report.file == File::Unreadable) return "设置文件无法读取，本次使用默认设置，退出时不会覆盖它";
    // A missing settings file ends here too and gets no notice, whereas ProfileNotice does report
    // a missing profile.
    return {};
}

std::string SettingsLogLine(const SettingsLoadReport& report, const std::string& configPath) {
    using File = SettingsLoadReport::File;
    if (report.file == File::SetAside) return Why(report) + ": " + configPath + " 已改名为 " + report.setAsideAs;
    if (report.file == File::Unreadable) return "设置文件无法读取，本次不会保存设置: " + configPath;
    return {};
}

std::string ProfileNotice(const std::string& profile, const SettingsLoadReport& report) {
    using File = SettingsLoadReport::File;
    const std::string file = ProfileFile(profile);
    switch (report.file) {
        case File::SetAside:
            // The user sees just the new file name; the log line gives setAsideAs in full.
            return Why(report, file) + "，已改名为 " + platform::FileNameOf(report.setAsideAs) + " 保留";
        case File::Unreadable:
            return file + "无法读取，不会覆盖它";
        case File::Missing:
            return "找不到" + file;
        default:
            return {};
    }
}

std::string ProfileLogLine(const std::string& profile, const SettingsLoadReport& report,
                           const std::string& profilePath) {
    using File = SettingsLoadReport::File;
    const std::string file = ProfileFile(profile);
    switch (report.file) {
        case File::SetAside:
            return Why(report, file) + ": " + profilePath + " 已改名为 " + report.setAsideAs;
        case File::Unreadable:
            return file + "无法读取，本次不会覆盖它: " + profilePath;
        case File::Missing:
            return "找不到" + file + ": " + profilePath;
        default:
            return {};
    }
}

}  // namespace klikzo
