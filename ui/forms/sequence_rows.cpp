/*
 * Builds the texts of the sequence list. SequenceRow picks action and place by step kind, then
 * adds the 1-based number, the two times and the repeat count, which each kind has.
 */
#include "ui/forms/sequence_rows.h"

namespace klikzo::ui {

namespace {

constexpr size_t kShownCharacters = 8;

// The first `count` characters of a UTF-8 text, and "…" when there were more.
std::string Shortened(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character, so a
        // cut never falls inside one.
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // With a count of 8, the ninth starting byte finds the counter at 8 and the text is cut
        // just before it; exactly eight characters pass unshortened.
        if (starts && characters++ == count) return text.substr(0, i) + "…";
    }
    return text;
}

}  // namespace

const std::array<const char*, 6>& SequenceColumns() {
    static const std::array<const char*, 6> columns = {"序号", "动作", "位置", "按住", "之后等待", "次数"};
    return columns;
}

const std::array<const char*, 3>& StepKindNames() {
    static const std::array<const char*, 3> names = {"鼠标", "按键", "文字"};
    return names;
}

std::array<std::string, 6> SequenceRow(size_t index, const SequenceStep& step) {
    // The place stays empty for key and text steps.
    std::string action, place;
    switch (step.kind) {
        case StepKind::Mouse:
            action = step.action;
            place = step.point ? "(" + std::to_string(step.point->x) + ", " + std::to_string(step.point->y) + ")"
                               : "鼠标当前位置";
            break;
        case StepKind::Key: action = "按键 " + step.action; break;
        case StepKind::Text: action = "文字 " + Shortened(step.text, kShownCharacters); break;
    }
    return {std::to_string(index + 1), action, place, std::to_string(step.holdMs), std::to_string(step.waitMs),
            std::to_string(step.repeat)};
}

}  // namespace klikzo::ui
