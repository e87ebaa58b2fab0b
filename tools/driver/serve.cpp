/*
 * Runs a loop that answers one request per input line. ReadLine takes the line, SplitRequest turns
 * it into arguments, and RunOne parses and runs them while a CapturedOutput collects what the
 * command prints. The reply is a header line with the result code and two byte counts, followed by
 * the printed and the complained bytes. A command that ends in a Failure still gets its reply, and
 * the loop goes on to the next line.
 */
#include "tools/driver/serve.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tools/driver/command_line.h"
#include "tools/driver/commands.h"
#include "tools/driver/failure.h"
#include "tools/driver/output.h"

namespace driver {

namespace {

bool ReadLine(HANDLE in, std::string& line) {
    line.clear();
    char c = 0;
    DWORD got = 0;
    // Reading byte by byte takes nothing beyond the line break, so no leftover has to be kept for
    // the next call.
    while (ReadFile(in, &c, 1, &got, nullptr) && got == 1) {
        if (c == '\n') return true;
        line += c;
    }
    // A last line without a line break still counts; false means that the input has ended. An
    // empty line in between returned true above.
    return !line.empty();
}

std::wstring FromUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
    return text;
}

// The arguments of a request: separated by tabs; \t, \n and \\ stand for a tab, a line break and
// a backslash inside one.
std::vector<std::wstring> SplitRequest(const std::string& line) {
    // There is at least one field from the start, so an empty line gives one empty argument.
    // Splitting works on the bytes before decoding, because in UTF-8 a tab or backslash byte is
    // never part of a longer character.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            // Two tabs in a row give an empty argument between them.
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            // After a backslash, a character other than t or n stands for itself, which covers the
            // doubled backslash. A lone backslash at the end of the line falls through to the last
            // branch and is kept.
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    std::vector<std::wstring> args;
    for (const std::string& field : fields) args.push_back(FromUtf8(field));
    return args;
}

void Write(HANDLE out, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(out, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

int RunOne(const std::vector<std::wstring>& args) {
    DriverCommand command;
    std::wstring error;
    if (!ParseDriverCommandLine(args, command, error)) {
        Complain(error);
        return kBadCommandLine;
    }
    // A Failure becomes a message and a code here, which keeps one failed command from ending the
    // loop in Serve.
    try {
        return RunCommand(command);
    } catch (const Failure& failure) {
        Complain(failure.why);
        return failure.code;
    }
}

}  // namespace

int Serve() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string line;
    while (ReadLine(in, line)) {
        int code = 0;
        std::string printed, complained;
        {
            // The block ends the capture before the reply is written, after its strings have been
            // moved out.
            CapturedOutput captured;
            code = RunOne(SplitRequest(line));
            printed = std::move(captured.out);
            complained = std::move(captured.err);
        }
        // The sizes count UTF-8 bytes and let the reader split the two texts without a separator.
        // A command that prints "none" and a line break with code 0 gives "RESULT 0 5 0", a line
        // break and those 5 bytes.
        Write(out, "RESULT " + std::to_string(code) + " " + std::to_string(printed.size()) + " " +
                       std::to_string(complained.size()) + "\n" + printed + complained);
    }
    return kDone;
}

}  // namespace driver
