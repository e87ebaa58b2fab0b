#pragma once

#include <string>

namespace klikzo {

inline constexpr char kUnsafeRecordingName[] =
    "文件名无效：不能包含 \\ / : * ? \" < > | 等字符，也不能是系统保留名称。";

// `name` with ".txt" appended, unless its last four bytes are ".txt" in any ASCII case.
std::string WithTxtExtension(const std::string& name);

// What a name typed into the name dialog leads to.
enum class TypedNameVerdict {
    Ignore,  // blank, or a rename to the same name: nothing happens
    Unsafe,  // would leave the recordings folder or is no usable file name
    Use,     // go on with `name`
};

struct TypedName {
    TypedNameVerdict verdict;
    std::string name;  // trimmed and with its extension; only for Use and Unsafe
};

// For a new recording.
TypedName JudgeNewName(const std::string& typed);
// For a new name of `selected`. Equality with the old name is judged before the
// extension is added, so "a" for "a.txt" still goes on (and then finds a.txt taken).
TypedName JudgeRename(const std::string& typed, const std::string& selected);

}  // namespace klikzo
