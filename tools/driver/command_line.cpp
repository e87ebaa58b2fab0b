/*
 * Turns the words of the command line into a DriverCommand and tests a command's arguments.
 * ParseDriverCommandLine reads the leading options, then the name, and keeps the rest as raw text.
 * CheckArguments holds such text against a pattern, passing one letter and one argument at a time
 * to CheckOne. ParseInteger and ParseSeconds do the converting for both; on bad text they return
 * false and leave their output value as it was, and their callers word the message.
 */
#include "tools/driver/command_line.h"

#include <cmath>
#include <cwchar>

namespace driver {

namespace {

// The limit itself is allowed: ParseSeconds takes 3600 and refuses 3600.5.
constexpr double kLongestWait = 3600;

struct NamedButton {
    const wchar_t* name;
    int id;
};

// Searched in both directions, so a name or an id that stood here twice would only give its first
// entry. Names must match exactly, in lower case. None of the ids is 0, which lets ButtonId return
// 0 for no match.
constexpr NamedButton kButtons[] = {
    {L"ok", IDOK},       {L"cancel", IDCANCEL},     {L"abort", IDABORT},
    {L"retry", IDRETRY}, {L"ignore", IDIGNORE},     {L"yes", IDYES},
    {L"no", IDNO},       {L"tryagain", IDTRYAGAIN}, {L"continue", IDCONTINUE}};

// Converts only to test: the parsed values are dropped, and a command that needs one parses the
// text again, so both places must agree on the range. A letter without a case here, such as 't',
// accepts any text, even an empty one.
bool CheckOne(char kind, const std::wstring& arg, std::wstring& error) {
    long long number = 0;
    double seconds = 0;
    switch (kind) {
        case 'i':
            if (ParseInteger(arg, -1, 0xFFFF, number)) return true;
            error = L"not a control id: " + arg;
            return false;
        case 'n':
            if (ParseInteger(arg, 0, 0x7FFFFFFF, number)) return true;
            error = L"not an index: " + arg;
            return false;
        case 'c':
            if (arg == L"0" || arg == L"1" || arg == L"2") return true;
            error = L"a check state is 0, 1 or 2, not " + arg;
            return false;
        case 'b':
            if (ButtonId(arg) != 0) return true;
            error = L"no such button: " + arg +
                    L" (ok, cancel, yes, no, abort, retry, ignore, tryagain, continue)";
            return false;
        case 's':
            if (ParseSeconds(arg, seconds)) return true;
            error = L"not a number of seconds: " + arg;
            return false;
        default:
            return true;
    }
}

}  // namespace

bool ParseInteger(const std::wstring& text, long long low, long long high, long long& value) {
    if (text.empty() || text.size() > 20) return false;
    const wchar_t* begin = text.c_str();
    const bool hex = text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    // Ten characters are the prefix and eight digits, so 0xFFFFFFFF is the largest hexadecimal
    // value.
    if (hex && text.size() > 10) return false;
    // Each character is checked first because the wcsto functions would also skip leading spaces
    // and take a plus sign. A minus is allowed only in front of decimal digits, so -0x5 is
    // refused.
    for (size_t i = hex ? 2 : (text[0] == L'-' ? 1 : 0); i < text.size(); ++i) {
        if (!(hex ? iswxdigit(text[i]) : iswdigit(text[i]))) return false;
    }
    if (!hex && text == L"-") return false;
    wchar_t* end = nullptr;
    const long long parsed =
        hex ? static_cast<long long>(std::wcstoull(begin + 2, &end, 16)) : std::wcstoll(begin, &end, 10);
    // wcstoll answers an overflow with the largest or smallest long long, which the range test
    // then refuses as long as the caller's limits are narrower than the type.
    if (*end != L'\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool ParseSeconds(const std::wstring& text, double& seconds) {
    // The first character must be a digit or a point, which keeps out signs, spaces, "inf" and
    // "nan", all of which wcstod would accept.
    if (text.empty() || !(iswdigit(text[0]) || text[0] == L'.')) return false;
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(text.c_str(), &end);
    if (*end != L'\0' || !std::isfinite(parsed) || parsed < 0 || parsed > kLongestWait) return false;
    seconds = parsed;
    return true;
}

int ButtonId(const std::wstring& name) {
    for (const NamedButton& button : kButtons) {
        if (name == button.name) return button.id;
    }
    return 0;
}

const wchar_t* ButtonName(int id) {
    for (const NamedButton& button : kButtons) {
        if (id == button.id) return button.name;
    }
    return nullptr;
}

// Counts first, then checks each argument. The pattern "ttt?i" requires three arguments and allows
// four; "?s" allows none or one. The '?' stands for no argument, so both loops pass over it.
bool CheckArguments(const char* pattern, const std::vector<std::wstring>& args, std::wstring& error) {
    size_t required = 0;
    size_t allowed = 0;
    bool optional = false;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '?') {
            optional = true;
            continue;
        }
        ++allowed;
        if (!optional) ++required;
    }
    if (args.size() < required || args.size() > allowed) {
        error = L"wrong number of arguments";
        return false;
    }
    size_t index = 0;
    for (const char* p = pattern; *p && index < args.size(); ++p) {
        if (*p == '?') continue;
        if (!CheckOne(*p, args[index++], error)) return false;
    }
    return true;
}

bool ParseDriverCommandLine(const std::vector<std::wstring>& args, DriverCommand& command,
                            std::wstring& error) {
    size_t i = 0;
    // rfind from position 0 can only match at the start, so this tests for a prefix. The first
    // word without it ends the options and becomes the command's name.
    for (; i < args.size() && args[i].rfind(L"--", 0) == 0; ++i) {
        const std::wstring& option = args[i];
        if (option == L"--force") {
            command.options.force = true;
            continue;
        }
        if (option != L"--pid" && option != L"--caption" && option != L"--window" && option != L"--wait") {
            error = L"unknown option " + option;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = option + L" needs a value";
            return false;
        }
        // Takes the next word whatever it looks like, even one that starts with "--", and moves
        // `i` past it.
        const std::wstring& value = args[++i];
        long long pid = 0;
        if (option == L"--pid") {
            // 0 is refused because in DriverOptions it means any process.
            if (!ParseInteger(value, 1, 0xFFFFFFFF, pid)) {
                error = L"not a process id: " + value;
                return false;
            }
            command.options.pid = static_cast<DWORD>(pid);
        } else if (option == L"--wait") {
            if (!ParseSeconds(value, command.options.waitSeconds)) {
                error = L"not a number of seconds: " + value;
                return false;
            }
        } else if (value.empty()) {
            error = option + L" needs a caption";
            return false;
        } else if (option == L"--caption") {
            command.options.caption = value;
        } else {
            command.options.window = value;
        }
    }
    if (i >= args.size()) {
        error = L"no command; see tools/driver/README.md";
        return false;
    }
    command.name = args[i];
    command.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return true;
}

}  // namespace driver
