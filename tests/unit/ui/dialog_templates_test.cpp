#include "ui/forms/dialog_templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ui/forms/control_ids.h"
#include "ui/forms/main_window_texts.h"

namespace klikzo::ui {
namespace {

struct Window {
    const DialogForm& form;
    int firstId, lastId;                 // the window's own number range
    int laterFirst = 0, laterLast = -1;  // a range added later, when the first was full
    int otherFirst = 0, otherLast = -1;  // a control of another window's range (its opener)
};

TEST(DialogTemplates, IdsAreUniqueAndInTheirWindowsRange) {
    const Window windows[] = {
        {MainDialogForm(), 1001, 1015, 1250, 1251, IDC_RUN_OPTIONS, IDC_RUN_OPTIONS},
        {MousePageForm(), 1100, 1119},
        {KeyPageForm(), 1120, 1139},
        {RecPageForm(), 1140, 1169},
        {MacroPageForm(), 1170, 1181},
        {TextInputDialogForm(), 1, 1191},
        {AboutDialogForm(), 1, 1022},
        {SeqPageForm(), 1200, 1229},
        {StepDialogForm(), 1, 1239},
        {RunOptionsDialogForm(), 1, 1329},
    };
    for (const auto& w : windows) {
        std::set<int> seen;
        for (const auto& c : w.form.controls) {
            if (c.id == IDC_STATIC_LABEL) continue;
            EXPECT_TRUE(seen.insert(c.id).second) << w.form.id << ": id " << c.id << " twice";
            const bool later =
                (c.id >= w.laterFirst && c.id <= w.laterLast) || (c.id >= w.otherFirst && c.id <= w.otherLast);
            EXPECT_TRUE(later || c.id >= w.firstId) << w.form.id << ": " << c.id;
            EXPECT_TRUE(later || c.id <= w.lastId) << w.form.id << ": " << c.id;
            // Every control lies inside its dialog.
            EXPECT_LE(c.x + c.cx, w.form.cx) << w.form.id << ": " << c.id;
            const bool dropDown = c.kind == ControlKind::DropDownList || c.kind == ControlKind::DropDownField;
            const int bottom = dropDown ? c.y + 13 : c.y + c.cy;  // closed height
            EXPECT_LE(bottom, w.form.cy) << w.form.id << ": " << c.id;
        }
        EXPECT_EQ(w.form.fontFace, "微软雅黑");
        EXPECT_EQ(w.form.pointSize, 9);
    }
}

TEST(DialogTemplates, PageSizesDriveTheWindowHeight) {
    EXPECT_EQ(MousePageForm().cy, 160);
    EXPECT_EQ(KeyPageForm().cy, 126);
    EXPECT_EQ(RecPageForm().cy, 149);
    EXPECT_EQ(MacroPageForm().cy, 142);
    EXPECT_EQ(SeqPageForm().cy, 160);  // no taller than the mouse page: the window fits 1280 x 800 at 150 %
    EXPECT_EQ(MainDialogForm().cx, 264);
    EXPECT_EQ(MainDialogForm().cy, 261);
}

TEST(DialogTemplates, MainWindowControls) {
    const DialogForm& main = MainDialogForm();
    EXPECT_EQ(main.caption, "Klikzo");
    const struct {
        int id;
        ControlKind kind;
        const char* text;
        int x, y, cx, cy;
    } expected[] = {
        {IDC_BANNER, ControlKind::LabelCentre, "点击没有反应就用游戏模式", 8, 7, 202, 13},
        {IDC_RUN_OPTIONS, ControlKind::PushButton, "选项…", 214, 6, 42, 15},
        {IDC_MODE_POST, ControlKind::RadioButton, "游戏模式2", 134, 26, 52, 10},
        {IDC_PROFILE, ControlKind::DropDownList, "", 190, 25, 44, 120},
        {IDC_PROFILE_MENU, ControlKind::PushButton, "…", 236, 25, 16, 12},
        {IDC_TABS, ControlKind::TabControl, "", 6, 54, 252, 150},
        {IDC_STATUS, ControlKind::LabelCentre, "未执行", 8, 208, 248, 13},
        {IDC_START_HOTKEY, ControlKind::TextField, "", 48, 241, 32, 13},
        {IDC_HOLD_TO_RUN, ControlKind::CheckBox, "按住运行", 164, 243, 44, 10},
        {IDC_SAVE_HOTKEYS, ControlKind::PushButton, "保存热键", 210, 240, 44, 15},
    };
    for (const auto& e : expected) {
        const ControlForm* c = main.Find(e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_EQ(c->kind, e.kind) << e.id;
        EXPECT_EQ(c->text, e.text) << e.id;
        EXPECT_EQ((std::vector<int>{c->x, c->y, c->cx, c->cy}), (std::vector<int>{e.x, e.y, e.cx, e.cy}))
            << e.id;
    }
    // The three radios form one group, started by the first.
    EXPECT_TRUE(main.Find(IDC_MODE_OFFICE)->groupStart);
    EXPECT_FALSE(main.Find(IDC_MODE_GAME)->groupStart);
    EXPECT_TRUE(main.Find(IDC_PROFILE)->groupStart);
    EXPECT_TRUE(main.Find(IDC_MODE_DESCRIPTION)->groupStart);
}

// The options dialog's words as the guide names them, in reading order, which is its Tab order
// (rows by their top, left to right); Enter is 确定.
TEST(DialogTemplates, TheRunOptionsDialogReadsInOrder) {
    const DialogForm& form = RunOptionsDialogForm();
    EXPECT_EQ(form.caption, "运行选项");
    std::vector<std::string> texts;
    for (const auto& c : form.controls) {
        if (!c.text.empty()) texts.push_back(c.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"移动鼠标停止", "超过", "像素", "运行时长:", "（时:分:秒，0 为不限）",
                                               "延迟启动:", "秒", "定时启动", "启动:", "最小化到托盘", "确定",
                                               "取消"}));
    for (size_t i = 1; i < form.controls.size(); ++i) {
        const ControlForm &a = form.controls[i - 1], &b = form.controls[i];
        const bool sameRow = std::abs(a.y - b.y) <= 3;
        EXPECT_TRUE(sameRow ? a.x < b.x : a.y < b.y) << a.id << " before " << b.id;
    }
    EXPECT_EQ(form.Find(IDC_OK)->kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(form.Find(IDC_CANCEL)->kind, ControlKind::PushButton);
}

TEST(DialogTemplates, MacroRowsReadAsSentences) {
    const DialogForm& macro = MacroPageForm();
    std::vector<std::string> labels;
    for (const auto& c : macro.controls) {
        if (c.id == IDC_STATIC_LABEL) labels.push_back(c.text);
    }
    ASSERT_EQ(labels.size(), 15u);
    EXPECT_EQ(labels[0] + labels[1] + labels[2], "按了鼠标左键后执行");
    EXPECT_EQ(labels[13] + labels[14], "按键盘后执行");
    EXPECT_EQ(macro.Find(IDC_MACRO_FILE_3)->x, 132);
    EXPECT_EQ(macro.Find(IDC_MACRO_FILE_3)->cy, 140);  // the drop-down height
}

// The recording page's last rows read as sentences, left to right without overlapping:
// "执行 [1] 次   每次间隔 [1000] 到 [ ] 毫秒", and under the gap "随机浮动 ±: [0] 毫秒".
TEST(DialogTemplates, TheReplayRowsReadAsSentences) {
    const std::vector<ControlForm>& controls = RecPageForm().controls;
    // The controls of a row, in the template's (and so Tab's) order, from the one before `id`.
    const auto rowAround = [&controls](int id, size_t length) {
        size_t i = 0;
        while (i < controls.size() && controls[i].id != id) ++i;
        EXPECT_GE(i, 1u);
        EXPECT_LE(i - 1 + length, controls.size());
        return std::vector<ControlForm>(controls.begin() + static_cast<long>(i - 1),
                                        controls.begin() + static_cast<long>(i - 1 + length));
    };
    const struct {
        std::vector<ControlForm> row;
        std::vector<int> ids;
        std::vector<std::string> texts;
    } rows[] = {
        {rowAround(IDC_REC_LOOP, 7),
         {IDC_REC_LOOP_LABEL, IDC_REC_LOOP, IDC_REC_GAP_LABEL, IDC_REC_GAP, IDC_STATIC_LABEL, IDC_REC_GAP_MAX,
          IDC_REC_GAP_UNIT},
         {"执行", "", "次   每次间隔", "", "到", "", "毫秒"}},
        {rowAround(IDC_REC_JITTER, 3),
         {IDC_STATIC_LABEL, IDC_REC_JITTER, IDC_STATIC_LABEL},
         {"随机浮动 ±:", "", "毫秒"}},
    };
    for (const auto& r : rows) {
        ASSERT_EQ(r.row.size(), r.ids.size());
        for (size_t i = 0; i < r.row.size(); ++i) {
            EXPECT_EQ(r.row[i].id, r.ids[i]) << i;
            EXPECT_EQ(r.row[i].text, r.texts[i]) << i;
            if (i == 0) continue;
            EXPECT_LE(std::abs(r.row[i].y - r.row[0].y), 3) << r.texts[i];
            EXPECT_GE(r.row[i].x, r.row[i - 1].x + r.row[i - 1].cx) << i << " overlaps the one before it";
        }
    }
    const ControlForm& jitter = rows[1].row[1];
    EXPECT_EQ(jitter.x, RecPageForm().Find(IDC_REC_GAP)->x);  // under the gap
    EXPECT_GE(jitter.y, rows[0].row[1].y + rows[0].row[1].cy);
    EXPECT_GE(RecPageForm().Find(IDC_REC_HINT)->y, jitter.y + jitter.cy);
}

TEST(MainWindowTexts, TabsModesAndColours) {
    EXPECT_STREQ(Tabs()[2].caption, "录制混合");
    EXPECT_EQ(Tabs()[2].page, PageId::Recording);
    EXPECT_STREQ(Tabs()[3].hint, "按F8启动所有宏，按F9停止所有宏");
    EXPECT_STREQ(Tabs()[4].caption, "连点序列");
    EXPECT_EQ(Tabs()[4].page, PageId::Sequence);
    EXPECT_STREQ(Tabs()[4].hint, "按F8启动连点序列，按F9停止");
    EXPECT_EQ(ModeDescription(InputMode::Game), "游戏模式：SendInput + 硬件扫描码，多数游戏只认扫描码");
    EXPECT_EQ(StatusColour(EngineStatus::Running), 0x006400u);
    EXPECT_EQ(StatusColour(EngineStatus::Completed), 0xA45500u);
    EXPECT_EQ(StatusColour(EngineStatus::Stopped), 0x0000C0u);
    EXPECT_EQ(StatusColour(static_cast<EngineStatus>(0)), 0x0000C0u);
}

}  // namespace
}  // namespace klikzo::ui
