/*
 * Checks how one load report is worded for three readers: the settings notice, the profile notice
 * and the profile's log line. Each row feeds the same report to all three, so their differences
 * stand side by side: the notices give only the file name, the log line gives full paths, and a
 * missing file is worth a word for a profile but not for the settings.
 */
#include "session/rules/settings_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace klikzo {
namespace {

using File = SettingsLoadReport::File;

SettingsLoadReport Report(File file, bool tooLarge = false, std::string setAsideAs = {}) {
    SettingsLoadReport report;
    report.file = file;
    report.tooLarge = tooLarge;
    report.setAsideAs = std::move(setAsideAs);
    // Held just for the unreadable file, the one whose texts say that it will not be overwritten.
    report.savingHeld = file == File::Unreadable;
    return report;
}

TEST(SettingsNotice, WhatIsSaidOfAFileThatCouldNotBeUsed) {
    // A full path, so that the notices are seen to drop the folder.
    const std::string bad = "/app/profiles/挖矿.json.20261215-071500.bad";
    struct Case {
        SettingsLoadReport report;
        const char* settings;
        const char* profile;
        const char* profileLog;
    };
    const Case cases[] = {
        {Report(File::Loaded), "", "", ""},
        {Report(File::Missing), "", "找不到方案「挖矿」的文件",
         "找不到方案「挖矿」的文件: /app/profiles/挖矿.json"},
        {Report(File::SetAside, false, bad),
         "设置文件已损坏，已改名为 挖矿.json.20261215-071500.bad 保留，本次使用默认设置",
         "方案「挖矿」的文件已损坏，已改名为 挖矿.json.20261215-071500.bad 保留",
         "方案「挖矿」的文件已损坏: /app/profiles/挖矿.json 已改名为 "
         "/app/profiles/挖矿.json.20261215-071500.bad"},
        {Report(File::SetAside, true, bad),
         "设置文件超过 1 MB，已改名为 挖矿.json.20261215-071500.bad 保留，本次使用默认设置",
         "方案「挖矿」的文件超过 1 MB，已改名为 挖矿.json.20261215-071500.bad 保留",
         "方案「挖矿」的文件超过 1 MB: /app/profiles/挖矿.json 已改名为 "
         "/app/profiles/挖矿.json.20261215-071500.bad"},
        {Report(File::Unreadable), "设置文件无法读取，本次使用默认设置，退出时不会覆盖它",
         "方案「挖矿」的文件无法读取，不会覆盖它",
         "方案「挖矿」的文件无法读取，本次不会覆盖它: /app/profiles/挖矿.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        EXPECT_EQ(SettingsNotice(c.report), c.settings);
        EXPECT_EQ(ProfileNotice("挖矿", c.report), c.profile);
        EXPECT_EQ(ProfileLogLine("挖矿", c.report, "/app/profiles/挖矿.json"), c.profileLog);
    }
}

}  // namespace
}  // namespace klikzo
