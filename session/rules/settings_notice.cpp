#include "session/rules/settings_notice.h"

#include "platform/path.h"

namespace klikzo {

namespace {

std::string Why(const SettingsLoadReport& report) {
    return report.tooLarge ? "设置文件超过 1 MB" : "设置文件已损坏";
}

}  // namespace

std::string SettingsNotice(const SettingsLoadReport& report) {
    using File = SettingsLoadReport::File;
    if (report.file == File::SetAside) {
        return Why(report) + "，已改名为 " + platform::FileNameOf(report.setAsideAs) + " 保留，本次使用默认设置";
    }
    if (report.file == File::Unreadable) return "设置文件无法读取，本次使用默认设置，退出时不会覆盖它";
    return {};
}

std::string SettingsLogLine(const SettingsLoadReport& report, const std::string& configPath) {
    using File = SettingsLoadReport::File;
    if (report.file == File::SetAside) return Why(report) + ": " + configPath + " 已改名为 " + report.setAsideAs;
    if (report.file == File::Unreadable) return "设置文件无法读取，本次不会保存设置: " + configPath;
    return {};
}

}  // namespace klikzo
