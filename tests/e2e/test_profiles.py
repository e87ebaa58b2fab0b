"""Profiles (方案) in the window: made with 另存为…, chosen in the drop-down, switched to and
started by their hotkeys, carried to another folder, set aside when broken, and run from the
command line with --profile=NAME --run."""

import json
import time

import control_ids as ids
from klikzo_app import poll, prepare_folder
from probe import VK_A
from test_run_control import final_status, press_in_probe

WM_COMMAND = 0x0111


def menu(app, item):
    """An item of the "…" button's menu, sent as the menu sends it."""
    app.call("post", hex(WM_COMMAND), str(item), "0")


def answer(app, caption, text):
    app.dialogset(caption, text)
    app.press("ok", window=caption)
    poll(lambda: not app.dialog_open(caption), 10, f"{caption} stayed open")


def save_as(app, name):
    menu(app, ids.IDC_PROFILE_SAVE_AS)
    answer(app, "另存为方案", name)
    app.wait_text(ids.IDC_STATUS, f"已保存方案「{name}」")


def set_hotkey(app, name, key):
    menu(app, ids.IDC_PROFILE_HOTKEY)
    answer(app, "方案热键", key)
    poll(lambda: json.loads(app.files()[f"profiles/{name}.json"]).get("profile_hotkey") == key, 10,
         f"{name} did not get the hotkey {key}")


def names(app):
    return [entry.text for entry in app.entries(ids.IDC_PROFILE)]


def chosen(app):
    return names(app)[app.selected(ids.IDC_PROFILE)]


def choose(app, name):
    app.choose(ids.IDC_PROFILE, names(app).index(name))
    poll(lambda: chosen(app) == name, 10, f"{name} was not chosen")


def key_downs(probe, vk):
    return [e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == vk]


# Each profile made in the window shows its own mouse field, key field and mode when chosen
# again, whichever was chosen before; the settings file names the last choice.
def test_two_profiles_made_in_the_window_show_their_own_fields(start_klikzo):
    app = start_klikzo("--tab=1")
    assert names(app) == ["默认"]
    made = {"甲": ("7", "Q", ids.IDC_MODE_GAME), "乙": ("3", "W", ids.IDC_MODE_OFFICE)}
    for name, (count, key, mode) in made.items():
        app.tab(0)
        app.settext(ids.IDC_MOUSE_COUNT, count)
        app.tab(1)
        app.settext(ids.IDC_KEY_NAME, key)
        app.bmclick(mode)
        save_as(app, name)
        assert chosen(app) == name
    assert names(app)[0] == "默认" and sorted(names(app)[1:]) == sorted(made)
    for _ in range(2):
        for name, (count, key, mode) in made.items():
            choose(app, name)
            assert (app.text(ids.IDC_MOUSE_COUNT), app.text(ids.IDC_KEY_NAME)) == (count, key), name
            assert app.checked(mode), name
    assert app.close() == 0
    assert app.settings()["profile"] == "乙"


def click_at(wine, x, y):
    wine.xdotool("mousemove", str(x), str(y), "click", "1")


# The "…" button opens the menu a user sees, and its items, clicked in the menu itself, do what
# they say: the first saves a profile, the third gives it a hotkey.
def test_the_profile_button_opens_a_menu_whose_items_work(start_klikzo, wine):
    app = start_klikzo("--tab=1")
    for item, caption, text in ((0, "另存为方案", "丙"), (2, "方案热键", "F6")):
        left, top, right, bottom = app.item_rect(ids.IDC_PROFILE_MENU)
        click_at(wine, (left + right) // 2, (top + bottom) // 2)
        poll(lambda: app.output("menuopen") != "none", 10, "the button opened no menu")
        left, top, right, bottom = map(int, app.output("menuopen").split())
        click_at(wine, (left + right) // 2, top + (bottom - top) * (2 * item + 1) // 6)  # three items
        answer(app, caption, text)
    assert chosen(app) == "丙"
    poll(lambda: json.loads(app.files()["profiles/丙.json"]).get("profile_hotkey") == "F6", 10,
         "the menu's hotkey item gave the profile no hotkey")
    app.close()


# A profile's hotkey, pressed in another program, chooses that profile and starts the page it was
# saved on, with its fields.
def test_a_profiles_hotkey_switches_to_it_and_starts_its_page(start_klikzo, start_probe, wine):
    app = start_klikzo("--tab=1")
    app.settext(ids.IDC_KEY_NAME, "A")
    app.settext(ids.IDC_KEY_COUNT, "3")
    app.settext(ids.IDC_KEY_DELAY, "50")
    save_as(app, "打字")
    set_hotkey(app, "打字", "F6")
    choose(app, "默认")
    app.settext(ids.IDC_KEY_COUNT, "1")
    app.tab(0)
    probe = start_probe("--no-text-input")
    press_in_probe(wine, probe, "F6")
    assert final_status(app).startswith("已完成")
    assert chosen(app) == "打字"
    assert app.text(ids.IDC_KEY_COUNT) == "3"
    poll(lambda: len(key_downs(probe, VK_A)) == 3, 10, "the key job's presses did not all arrive")
    assert not [e for e in probe.events() if e.name == "WM_KEYDOWN" and e.wparam == 0x75]  # F6 withheld
    # The page that ran is shown, so the profile keeps it as its page when it is saved.
    assert app.current_tab() == 1
    app.close()
    assert json.loads(app.files()["profiles/打字.json"]).get("profile_page", "1") == "1"


# A profile file copied into a fresh folder is listed and works there; a broken one beside it is
# set aside as .bad, said on the status line, and not listed.
def test_a_copied_profile_works_and_a_broken_one_is_set_aside(start_klikzo):
    app = start_klikzo("--tab=0")
    app.settext(ids.IDC_MOUSE_COUNT, "9")
    save_as(app, "挖矿")
    copied = app.files()["profiles/挖矿.json"]
    app.close()

    app = start_klikzo("--tab=0", profiles={"挖矿.json": copied, "坏.json": "{ not json"})
    status = app.wait_text(ids.IDC_STATUS, lambda t: "坏" in t)
    set_aside = [name for name in app.files() if name.startswith("profiles/坏.json.") and name.endswith(".bad")]
    assert len(set_aside) == 1 and "profiles/坏.json" not in app.files()
    assert f"已改名为 {set_aside[0][len('profiles/'):]} 保留" in status
    assert names(app) == ["默认", "挖矿"]
    assert app.text(ids.IDC_MOUSE_COUNT) == "1"
    choose(app, "挖矿")
    assert app.text(ids.IDC_MOUSE_COUNT) == "9"
    app.close()


def run(wine, probe, *args):
    """klikzo.exe with `args` in a fresh folder holding the profile 打字 (the key page, A
    pressed), the probe in front; gives (process, folder, the settings file's bytes)."""
    profile = {"key_key": "A", "key_count": "2", "key_delay": "50", "profile_page": "1"}
    exe = prepare_folder(wine, {"key_key": "B"}, profiles={"打字.json": json.dumps(profile)})
    before = (exe.parent / "clicker_config.json").read_bytes()
    probe.focus()
    return wine.spawn(exe, list(args)), exe.parent, before


# --profile=NAME --run ends as --play does: 0 when its page's job completed, 1 when stopped,
# 2 for an unknown profile; the settings file and the profile are left as they were.
def test_profile_run_from_the_command_line_ends_with_0_1_or_2(start_probe, wine):
    probe = start_probe("--no-text-input")
    process, folder, before = run(wine, probe, "--profile=打字", "--run")
    assert process.wait(60) == 0
    poll(lambda: len(key_downs(probe, VK_A)) == 2, 10, "the profile's presses did not arrive")
    assert (folder / "clicker_config.json").read_bytes() == before

    process, folder, before = run(wine, probe, "--profile=打字", "--run", "--count=0")
    poll(lambda: wine.xdotool("search", "--name", "^Klikzo$", check=False), 20, "no window")
    time.sleep(0.5)
    press_in_probe(wine, probe, "F9")
    assert process.wait(30) == 1
    assert (folder / "clicker_config.json").read_bytes() == before

    process, folder, before = run(wine, probe, "--profile=没有", "--run")
    assert process.wait(60) == 2
    assert (folder / "clicker_config.json").read_bytes() == before
