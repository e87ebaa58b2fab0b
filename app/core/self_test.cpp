#include "app/core/self_test.h"

#include <cstdint>

#include "model/key_names.h"
#include "platform/utf.h"

namespace klikzo {

namespace {

constexpr char kInfoNote[] = "[INFO] 说明：办公模式/游戏模式走 SendInput，游戏模式2 走后台消息投递。\r\n";

// Check 8 only needs the hooks to be accepted: they are removed before any
// message is processed, so these answers are never asked for.
class PassThroughHandler : public platform::HookHandler {
public:
    platform::HookAnswer OnKeyboardEvent(const platform::KeyboardHookEvent&) override {
        return platform::HookAnswer::PassOn;
    }
    platform::HookAnswer OnMouseEvent(const platform::MouseHookEvent&) override {
        return platform::HookAnswer::PassOn;
    }
};

// What "%p" gives with the Microsoft C library: upper-case hexadecimal, as many
// digits as a pointer has nibbles, no prefix. Spelled out so that every C
// library (glibc writes "0x..." or "(nil)") gives the same text.
std::string PointerText(platform::WindowHandle handle) {
    static const char kDigits[] = "0123456789ABCDEF";
    const auto value = static_cast<std::uintptr_t>(handle);
    std::string text(2 * sizeof(void*), '0');
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned shift = static_cast<unsigned>(4 * (text.size() - 1 - i));
        text[i] = kDigits[shift < 8 * sizeof value ? (value >> shift) & 0xF : 0];
    }
    return text;
}

}  // namespace

void AddCheckLine(std::string& report, bool passed, const std::string& label, const std::string& detail) {
    report += passed ? "[PASS] " : "[FAIL] ";
    report += label;
    if (!detail.empty()) {
        report += "  -> ";
        report += detail;
    }
    report += "\r\n";
}

int RunSelfTest(SelfTestServices& services, const std::optional<std::string>& reportPath) {
    std::string report;
    bool allPassed = true;
    auto check = [&](bool passed, const std::string& label, const std::string& detail = std::string()) {
        AddCheckLine(report, passed, label, detail);
        if (!passed) allPassed = false;
    };

    // 1. The data folder takes a new file (the probe is deleted when closed).
    const std::string dataFolder = services.dataFolder.GetDataFolder();
    check(services.files.IsFolderWritable(dataFolder), "程序目录可写", dataFolder);

    // 2. The size of the record given to SendInput; nothing to fail.
    check(true, "sizeof(INPUT)", std::to_string(services.inputRecordSize));

    // 3-6. The key-name vocabulary.
    check(KeyCodeOfName("D") == 0x44, "VK 映射 D->0x44");
    check(KeyCodeOfName("F8") == 0x77, "VK 映射 F8->0x77");
    check(KeyCodeOfName("不执行") == 0, "VK 映射 无效->0");
    check(KeyNameOrHex(0x44) == "D", "vk_to_name(0x44)=='D'");

    // 7. The recordings folder can be made; only its existence afterwards counts.
    const std::string recordings = services.dataFolder.GetRecordingsFolder();
    services.files.CreateFolder(recordings);
    check(services.files.Exists(recordings), "录制目录可建", recordings);

    // 8. The system accepts both global low-level hooks; each one that was
    // installed is removed again at once.
    PassThroughHandler passThrough;
    const bool keyboard = services.hooks.InstallKeyboardHook(passThrough);
    const bool mouse = services.hooks.InstallMouseHook(passThrough);
    if (keyboard) services.hooks.RemoveKeyboardHook();
    if (mouse) services.hooks.RemoveMouseHook();
    check(keyboard && mouse, "全局键盘/鼠标钩子可挂载");

    report += "[INFO] 前台窗口 hwnd=" + PointerText(services.input.ForegroundWindow()) + "\r\n";
    report += kInfoNote;

    const auto say = [&services](const std::string& text) {
        if (services.console) services.console(text);
    };
    // Whoever runs it from a console sees the report there, and where it went.
    std::string shown = platform::SanitizeUtf8(report);
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    say(shown);
    if (reportPath && !reportPath->empty()) {
        // The exit code tells the checks' result all the same.
        const bool written = services.files.WriteFileAtomic(*reportPath, platform::SanitizeUtf8(report));
        say(written ? "自检报告已写入：" + *reportPath : "无法写入自检报告：" + *reportPath);
    } else {
        say("没有指定报告文件，报告只显示在这里");
    }
    return allPassed ? 0 : 1;
}

}  // namespace klikzo
