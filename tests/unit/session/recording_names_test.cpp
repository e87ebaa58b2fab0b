/*
 * Turns typed text into the file name of a recording and judges whether that name may be used.
 * Each test runs a table of inputs through one rule function. ExpectJudged does the comparing for
 * the two judging functions, one for a new name and one for a rename.
 */
#include "session/rules/recording_names.h"

#include <gtest/gtest.h>

#include <string>

namespace klikzo {
namespace {

// The check ignores case and keeps the typed spelling. "txt" lacks the dot, so it becomes
// "txt.txt".
TEST(RecordingNames, AddsTheExtensionUnlessTheLastFourBytesAreIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"demo", "demo.txt"},
        {"demo.txt", "demo.txt"},
        {"demo.TXT", "demo.TXT"},
        {"demo.Txt", "demo.Txt"},
        {".txt", ".txt"},
        {"txt", "txt.txt"},
        {"demo.txt.bak", "demo.txt.bak.txt"},
        {"demo.", "demo..txt"},
        {"录制_093005", "录制_093005.txt"},
    };
    for (const auto& [name, full] : cases) EXPECT_EQ(WithTxtExtension(name), full) << name;
}

struct Judged {
    const char* typed;
    TypedNameVerdict verdict;
    const char* name;
};

// The name is compared only when the verdict is not Ignore, so the empty names in the Ignore rows
// say nothing about what is returned there.
void ExpectJudged(const TypedName& got, const Judged& want) {
    SCOPED_TRACE(want.typed);
    EXPECT_EQ(got.verdict, want.verdict);
    if (want.verdict != TypedNameVerdict::Ignore) {
        EXPECT_EQ(got.name, want.name);
    }
}

// Trimming comes before judging, so blanks alone count as nothing typed. An Unsafe name still
// comes back completed: "con" gives "con.txt".
TEST(RecordingNames, NewNameIsTrimmedCompletedAndScreened) {
    const Judged cases[] = {
        {"demo", TypedNameVerdict::Use, "demo.txt"},
        {"  demo.TXT ", TypedNameVerdict::Use, "demo.TXT"},
        {"   ", TypedNameVerdict::Ignore, ""},
        {"", TypedNameVerdict::Ignore, ""},
        {"..\\..\\evil", TypedNameVerdict::Unsafe, "..\\..\\evil.txt"},
        {"../evil.txt", TypedNameVerdict::Unsafe, "../evil.txt"},
        {"C:evil", TypedNameVerdict::Unsafe, "C:evil.txt"},
        {"a*b", TypedNameVerdict::Unsafe, "a*b.txt"},
        {"con", TypedNameVerdict::Unsafe, "con.txt"},
        {"NUL.txt", TypedNameVerdict::Unsafe, "NUL.txt"},
        {"..", TypedNameVerdict::Use, "...txt"},  // the extension makes it a plain file name
    };
    for (const Judged& c : cases) ExpectJudged(JudgeNewName(c.typed), c);
}

// The typed text is trimmed before it is compared, so " a.txt\t" equals "a.txt".
TEST(RecordingNames, RenameToTheSameNameIgnoringCaseDoesNothing) {
    const Judged cases[] = {
        {"A.TXT", TypedNameVerdict::Ignore, ""},
        {" a.txt\t", TypedNameVerdict::Ignore, ""},
        {"", TypedNameVerdict::Ignore, ""},
        // Compared before the extension is added: "a" goes on as "a.txt" (which is taken).
        {"a", TypedNameVerdict::Use, "a.txt"},
        {"b", TypedNameVerdict::Use, "b.txt"},
        {"sub/a.txt", TypedNameVerdict::Unsafe, "sub/a.txt"},
        {"lpt1", TypedNameVerdict::Unsafe, "lpt1.txt"},
    };
    for (const Judged& c : cases) ExpectJudged(JudgeRename(c.typed, "a.txt"), c);
}

}  // namespace
}  // namespace klikzo
