/*
 * Runs the self-test against fake file, hook and input systems and holds its report and exit code
 * to fixed expectations. A test sets up the fakes, then calls Run, which bundles them into
 * SelfTestServices for RunSelfTest; the text comes back through files.files and the console
 * vector. PassingReport spells out the whole expected text, so tests comparing with it notice a
 * single changed byte. The exit code follows the checks alone, 0 or 1, whatever becomes of the
 * report. Folders are made read-only before the run, since the data folder is decided during it,
 * not when the fixture is built.
 */
#include "app/core/self_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hook_system.h"
#include "platform/fake/fake_input_system.h"

namespace klikzo {
namespace {

using platform::FakeFileSystem;
using platform::FakeHookSystem;
using platform::FakeInputSystem;

// Lies outside /app and the AppData folder, so a test can make those read-only and still get a
// report to read.
constexpr char kReportPath[] = "/out/report.txt";

// A pointer's width in hexadecimal digits: 16 here in a 64-bit build, 8 in a 32-bit one.
std::string Hwnd(const std::string& digits) {
    // With 8-byte pointers "2A0B4" gets 16 - 5 = 11 leading zeros. The digits must not outnumber
    // the width: the unsigned subtraction would wrap to a huge count.
    return std::string(2 * sizeof(void*) - digits.size(), '0') + digits;
}

// Eight checks followed by two [INFO] lines, each ended by CR LF. Only the two folders and the
// window handle vary; everything else must match RunSelfTest's wording exactly.
std::string PassingReport(const std::string& dataFolder, const std::string& recordings,
                          const std::string& hwnd) {
    return "[PASS] 程序目录可写  -> " + dataFolder +
           "\r\n"
           "[PASS] sizeof(INPUT)  -> 40\r\n"
           "[PASS] VK 映射 D->0x44\r\n"
           "[PASS] VK 映射 F8->0x77\r\n"
           "[PASS] VK 映射 无效->0\r\n"
           "[PASS] vk_to_name(0x44)=='D'\r\n"
           "[PASS] 录制目录可建  -> " +
           recordings +
           "\r\n"
           "[PASS] 全局键盘/鼠标钩子可挂载\r\n"
           "[INFO] 前台窗口 hwnd=" +
           hwnd +
           "\r\n"
           "[INFO] 说明：办公模式/游戏模式走 SendInput，游戏模式2 走后台消息投递。\r\n";
}

class SelfTest : public testing::Test {
protected:
    // The report's folder has to exist beforehand, because a report aimed at a missing folder is
    // not written.
    SelfTest() { files.folders.insert("/out"); }

    int Run(const std::optional<std::string>& path = std::string(kReportPath)) {
        // The 40 is handed in rather than measured, so the sizeof(INPUT) line reads the same in a
        // 32-bit build. The last member, the console output, may be left out, as tests that build
        // their own services do.
        SelfTestServices services{files, hooks, input, dataFolder, 40,
                                  [this](const std::string& text) { console.push_back(text); }};
        return RunSelfTest(services, path);
    }

    FakeFileSystem files;
    FakeHookSystem hooks;
    FakeInputSystem input;
    // Must stay below files: members are initialised in declaration order, and this one is built
    // from files.
    DataFolder dataFolder{files};
    std::vector<std::string> console;
};

TEST(AddCheckLine, WithAndWithoutDetail) {
    std::string report;
    AddCheckLine(report, true, "标签", "细节");
    AddCheckLine(report, false, "label", "");
    AddCheckLine(report, false, "x", "C:\\a b");
    // An empty detail drops the arrow as well as the text, and a detail containing a space is not
    // quoted.
    EXPECT_EQ(report, "[PASS] 标签  -> 细节\r\n[FAIL] label\r\n[FAIL] x  -> C:\\a b\r\n");
}

TEST_F(SelfTest, EverythingPassesAndTheReportIsExact) {
    input.foreground = 0x2A0B4;
    EXPECT_EQ(Run(), 0);
    // Asserted before the lookup below, because operator[] would quietly add an empty entry for a
    // missing report.
    ASSERT_EQ(files.files.count(kReportPath), 1u);
    EXPECT_EQ(files.files[kReportPath], PassingReport("/app", "/app/recordings", Hwnd("2A0B4")));
    EXPECT_EQ(files.folders.count("/app/recordings"), 1u);
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
    EXPECT_FALSE(hooks.MouseHookInstalled());
    // Two installs, yet neither hook is in at the end: both were really tried and then taken out
    // again.
    EXPECT_EQ(hooks.installs, 2);
}

TEST_F(SelfTest, NoForegroundWindowIsTheNullHandle) {
    input.foreground = 0;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(files.files[kReportPath], PassingReport("/app", "/app/recordings", Hwnd("0")));
}

TEST_F(SelfTest, HandleUsesEveryDigitOfAPointer) {
    // All bits set, less 5, ends in F - 5 = A, giving FFFFFFFFFFFFFFFA with 8-byte pointers. A
    // handle cut to 32 bits would lose half of those digits.
    input.foreground = static_cast<platform::WindowHandle>(~std::uintptr_t{0}) - 0x5;
    EXPECT_EQ(Run(), 0);
    const std::string all = std::string(2 * sizeof(void*) - 1, 'F') + "A";
    EXPECT_NE(files.files[kReportPath].find("[INFO] 前台窗口 hwnd=" + all + "\r\n"), std::string::npos);
}

TEST_F(SelfTest, ReportIsTenCrLfLines) {
    Run();
    const std::string& report = files.files[kReportPath];
    size_t lines = 0;
    // Each search resumes two characters on, past the pair just found, so no pair is counted
    // twice.
    for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1);  // no bare LF before the first CR LF
    EXPECT_NE(report.substr(0, 3), "\xEF\xBB\xBF");         // no byte-order mark
}

TEST_F(SelfTest, RefusedHooksFailLineEightAndLeaveNoHook) {
    hooks.failKeyboard = true;
    hooks.failMouse = true;
    EXPECT_EQ(Run(), 1);
    std::string expected = PassingReport("/app", "/app/recordings", Hwnd("0"));
    // Searching for the tag together with the label's start hits line eight instead of the first
    // [PASS]. Both tags are 6 characters long, so the rest of the text stays in place.
    expected.replace(expected.find("[PASS] 全局"), 6, "[FAIL]");
    EXPECT_EQ(files.files[kReportPath], expected);
    EXPECT_FALSE(hooks.KeyboardHookInstalled());
    EXPECT_FALSE(hooks.MouseHookInstalled());
}

TEST_F(SelfTest, OneRefusedHookFailsAndTheOtherIsRemoved) {
    for (const bool keyboardFails : {true, false}) {
        // A new fake for each turn starts the install count at zero and carries over no hook. The
        // report file is shared, but the second run replaces it before it is read.
        FakeHookSystem fresh;
        fresh.failKeyboard = keyboardFails;
        fresh.failMouse = !keyboardFails;
        SelfTestServices services{files, fresh, input, dataFolder, 40};
        EXPECT_EQ(RunSelfTest(services, std::string(kReportPath)), 1);
        EXPECT_NE(files.files[kReportPath].find("[FAIL] 全局键盘/鼠标钩子可挂载\r\n"), std::string::npos);
        EXPECT_EQ(fresh.installs, 2);  // both are tried
        EXPECT_FALSE(fresh.KeyboardHookInstalled());
        EXPECT_FALSE(fresh.MouseHookInstalled());
    }
}

TEST_F(SelfTest, HookHandlerOnlyPassesEventsOn) {
    // Should an event arrive while the test hooks are in, it is handed on.
    class Spy : public platform::HookSystem {
    public:
        bool InstallKeyboardHook(platform::HookHandler& handler) override {
            // The event is delivered from inside the install call, while the handler is certain to
            // be in use.
            keyboardAnswer = handler.OnKeyboardEvent({});
            return true;
        }
        bool InstallMouseHook(platform::HookHandler& handler) override {
            mouseAnswer = handler.OnMouseEvent({});
            return true;
        }
        void RemoveKeyboardHook() override { ++removed; }
        void RemoveMouseHook() override { ++removed; }
        // These deny that a hook is in although both installs succeeded, so the two removals
        // expected below cannot hang on asking first.
        bool KeyboardHookInstalled() const override { return false; }
        bool MouseHookInstalled() const override { return false; }
        // Both answers start as Consume, so a PassOn can only have come from the handler.
        platform::HookAnswer keyboardAnswer = platform::HookAnswer::Consume;
        platform::HookAnswer mouseAnswer = platform::HookAnswer::Consume;
        int removed = 0;
    } spy;
    SelfTestServices services{files, spy, input, dataFolder, 40};
    EXPECT_EQ(RunSelfTest(services, std::nullopt), 0);
    EXPECT_EQ(spy.keyboardAnswer, platform::HookAnswer::PassOn);
    EXPECT_EQ(spy.mouseAnswer, platform::HookAnswer::PassOn);
    EXPECT_EQ(spy.removed, 2);
}

TEST_F(SelfTest, UnwritableExeFolderTestsTheFallbackFolder) {
    files.readOnlyFolders.insert("/app");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(files.files[kReportPath],
              PassingReport("/home/user/AppData/Klikzo", "/home/user/AppData/Klikzo/recordings", Hwnd("0")));
    // The one probe of the fallback is check 1's own; deciding on the data folder probes only the
    // exe folder.
    EXPECT_EQ(files.CountCalls("IsFolderWritable /home/user/AppData/Klikzo"), 1u);
    EXPECT_EQ(files.folders.count("/home/user/AppData/Klikzo/recordings"), 1u);
}

TEST_F(SelfTest, NothingWritableFailsChecksOneAndSeven) {
    files.readOnlyFolders.insert("/app");
    files.readOnlyFolders.insert("/home/user/AppData");  // the fallback cannot be made either
    EXPECT_EQ(Run(), 1);
    const std::string& report = files.files[kReportPath];
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the report begins with the line.
    EXPECT_EQ(report.rfind("[FAIL] 程序目录可写  -> /home/user/AppData/Klikzo\r\n", 0), 0u);
    EXPECT_NE(report.find("[FAIL] 录制目录可建  -> /home/user/AppData/Klikzo/recordings\r\n"),
              std::string::npos);
    // Every other check still runs and passes.
    EXPECT_NE(report.find("[PASS] 全局键盘/鼠标钩子可挂载\r\n"), std::string::npos);
}

TEST_F(SelfTest, ExistingRecordingsFolderPasses) {
    files.folders.insert("/app/recordings");
    // Read-only as well, which shows that check 7 does not ask whether the recordings folder can
    // be written to.
    files.readOnlyFolders.insert("/app/recordings");
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(files.files[kReportPath].find("[PASS] 录制目录可建  -> /app/recordings\r\n"),
              std::string::npos);
}

TEST_F(SelfTest, FailedCreationStillPassesWhenTheFolderExists) {
    // Only the existence counts, not the creation's result.
    class RefusingCreate : public FakeFileSystem {
    public:
        bool CreateFolder(const std::string& path) override {
            // The folder really is made before the refusal is returned, so the later existence
            // query finds it.
            FakeFileSystem::CreateFolder(path);
            return false;
        }
    } refusing;
    // This is a file system apart from the fixture's, so it needs its own report folder and its
    // own DataFolder.
    refusing.folders.insert("/out");
    DataFolder folder(refusing);
    SelfTestServices services{refusing, hooks, input, folder, 40};
    EXPECT_EQ(RunSelfTest(services, std::string(kReportPath)), 0);
    EXPECT_NE(refusing.files[kReportPath].find("[PASS] 录制目录可建"), std::string::npos);
}

TEST_F(SelfTest, ReportInAMissingFolderIsNotWritten) {
    EXPECT_EQ(Run(std::string("/missing/report.txt")), 0);
    EXPECT_EQ(files.files.count("/missing/report.txt"), 0u);
    files.readOnlyFolders.insert("/app");
    files.readOnlyFolders.insert("/home/user/AppData");
    // The fixture's dataFolder already served the run above, so a new one has to decide with both
    // folders now read-only.
    DataFolder other(files);
    SelfTestServices services{files, hooks, input, other, 40};
    EXPECT_EQ(RunSelfTest(services, std::string("/missing/report.txt")), 1);  // still the checks' result
    EXPECT_EQ(files.files.count("/missing/report.txt"), 0u);
}

TEST_F(SelfTest, FailedWriteKeepsTheExitCode) {
    files.failWrites = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(files.files.count(kReportPath), 0u);
    // One entry for the report and one for its fate; the assertion also guards the index below.
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[1], "无法写入自检报告：" + std::string(kReportPath));
}

// From a console the report shows there, with where it went, file or not.
TEST_F(SelfTest, TheConsoleGetsTheReportAndWhereItWent) {
    input.foreground = 0x2A0B4;
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(console.size(), 2u);
    const std::string report = PassingReport("/app", "/app/recordings", Hwnd("2A0B4"));
    // The console text lacks the final CR LF, hence the 2 characters cut off; the line breaks
    // inside it stay.
    EXPECT_EQ(console[0], report.substr(0, report.size() - 2));
    EXPECT_EQ(console[1], "自检报告已写入：" + std::string(kReportPath));
    // Both runs append to the same vector, so the first run's entries must go before the second is
    // counted.
    console.clear();
    EXPECT_EQ(Run(std::nullopt), 0);
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[1], "没有指定报告文件，报告只显示在这里");
}

TEST_F(SelfTest, ExistingReportIsReplaced) {
    // Longer than any report here, so text written over it without cutting the rest would leave a
    // tail of x.
    files.files[kReportPath] = std::string(5000, 'x');
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(files.files[kReportPath], PassingReport("/app", "/app/recordings", Hwnd("0")));
    EXPECT_EQ(files.CountCalls("WriteFileAtomic"), 1u);
}

TEST_F(SelfTest, NoPathWritesNothing) {
    EXPECT_EQ(Run(std::nullopt), 0);
    // An empty path counts as no path, just like nullopt.
    EXPECT_EQ(Run(std::string()), 0);
    EXPECT_EQ(files.CountCalls("WriteFileAtomic"), 0u);
    EXPECT_EQ(files.CountCalls("AppendToFile"), 0u);
    // Only the probe and the recordings folder touched the disk.
    EXPECT_EQ(files.files.size(), 0u);
    EXPECT_EQ(files.folders.count("/app/recordings"), 1u);
}

TEST_F(SelfTest, ChecksRunInOrderAgainstTheDataFolder) {
    Run();
    std::vector<std::string> seen;
    for (const auto& call : files.calls) {
        // Path lookups are left out, so the expected order does not depend on how often or when
        // they happen.
        if (call.rfind("ExecutablePath", 0) == 0 || call.rfind("AppDataFolder", 0) == 0) continue;
        seen.push_back(call);
    }
    // The data folder's own decision probes the exe folder; check 1 probes the decided folder.
    EXPECT_EQ(seen, (std::vector<std::string>{"IsFolderWritable /app", "IsFolderWritable /app",
                                              "CreateFolder /app/recordings", "Exists /app/recordings",
                                              "WriteFileAtomic /out/report.txt"}));
}

TEST_F(SelfTest, InvalidUtf8InAPathIsMendedInTheReport) {
    files.exePath = "/app\xFF/klikzo.exe";
    // The folder exists under its raw byte, since only the report's text is mended and not the
    // path used on disk. The byte FF is never valid UTF-8 and comes out as U+FFFD, the bytes EF BF
    // BD.
    files.folders.insert("/app\xFF");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(files.files[kReportPath].rfind("[PASS] 程序目录可写  -> /app\xEF\xBF\xBD\r\n", 0), 0u);
}

}  // namespace
}  // namespace klikzo
