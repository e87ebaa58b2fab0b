#pragma once

#include <cstdint>
#include <string>

#include "model/edit_undo.h"
#include "model/event_list.h"
#include "model/event_selection.h"

namespace klikzo {

enum class EditKind : std::uint8_t {
    Delete,        // 删除
    DeleteBefore,  // 删除之前: the first selected event stays and becomes time 0
    DeleteAfter,   // 删除之后: the last selected event stays
    SetInterval,   // 设置间隔
    InsertWait,    // 插入等待
    MovePoints,    // 移动坐标
    SetPoint,      // 设置位置
    ThinMoves,     // 精简移动
    KeepMouse,     // 只保留鼠标
    KeepKeyboard,  // 只保留键盘
};

// One edit as the user asked for it: applying it again to the same list gives the
// same list, which is what redo does.
struct EventEdit {
    EditKind kind;
    EventSelection selection;
    double ms = 0;          // SetInterval, InsertWait; ThinMoves: the pause that keeps a move
    std::int32_t x = 0;     // MovePoints: the offset; SetPoint: the point
    std::int32_t y = 0;
    double pixels = 0;      // ThinMoves: the distance that keeps a move

    static EventEdit Delete(EventSelection s) { return {EditKind::Delete, std::move(s)}; }
    static EventEdit DeleteBefore(EventSelection s) { return {EditKind::DeleteBefore, std::move(s)}; }
    static EventEdit DeleteAfter(EventSelection s) { return {EditKind::DeleteAfter, std::move(s)}; }
    static EventEdit SetInterval(EventSelection s, double ms) { return {EditKind::SetInterval, std::move(s), ms}; }
    static EventEdit InsertWait(EventSelection s, double ms) { return {EditKind::InsertWait, std::move(s), ms}; }
    static EventEdit MovePoints(EventSelection s, std::int32_t dx, std::int32_t dy) {
        return {EditKind::MovePoints, std::move(s), 0, dx, dy};
    }
    static EventEdit SetPoint(EventSelection s, std::int32_t x, std::int32_t y) {
        return {EditKind::SetPoint, std::move(s), 0, x, y};
    }
    // On the selection, or on the whole list when nothing is selected.
    static EventEdit ThinMoves(EventSelection s, double pixels, double ms) {
        return {EditKind::ThinMoves, std::move(s), ms, 0, 0, pixels};
    }
    // The whole list, whatever is selected; events of neither family stay.
    static EventEdit KeepMouse() { return {EditKind::KeepMouse, {}}; }
    static EventEdit KeepKeyboard() { return {EditKind::KeepKeyboard, {}}; }
};

struct EditResult {
    bool changed = false;  // false: the list is as it was, and there is nothing to undo
    std::string refusal;   // why nothing was done, for the user; empty when the edit merely had nothing to do
    EditUndo undo;
};

extern const char kNothingSelected[];
extern const char kNegativeTime[];
// A delete whose every selected event is a release of something that stays pressed.
extern const char kReleaseStaysWithPress[];

EditResult ApplyEdit(EventList& events, const EventEdit& edit);

}  // namespace klikzo
