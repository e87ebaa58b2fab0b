"""The recording editor under Wine: a million-event recording opened, paged through, half of it
deleted (the first half, chosen with a click and a Shift+click) and the delete undone, saved, with
the memory the open editor adds;
and a recording edited as a user edits one (a click deleted, a pause set, the end cut), saved and
replayed at the probe, which must see exactly the edited events at the edited file's pauses.

Each editor figure is the user's wait as the driver's `timed` sees it: the command sent to the
window, from its arrival to the window having done it and painted what it changed."""

import json
import random
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

import control_ids as ids  # noqa: E402
from klikzo_app import poll  # noqa: E402
from timing_bed import REC_PAGE, SCAN, VK_A, Session, counter_seconds, is_key, wait_events  # noqa: E402
from timing_cpu import process_ids  # noqa: E402
from timing_replays import PAUSES  # noqa: E402

WM_COMMAND, WM_KEYDOWN, VK_NEXT, BM_CLICK = 0x111, 0x100, 0x22, 0xF5
BIG_FILE, EDITED_FILE = "bench-editor.txt", "bench-edited.txt"
REPEATS = 5  # opens, deletes, undos and saves each
SECTION = "Recording editor, a million events"
REPLAY_SECTION = "Replay of an edited recording: pause error"
SET_PAUSE_MS = 37  # what 设置间隔 sets
MEDIAN_WITHIN_MS = 0.2


# --- the big recording ---------------------------------------------------------
def big_recording(count):
    """`count` events 10 ms apart as a user makes them: mostly moves, a click and a key press every
    twenty events, each press released; the lines as the recorder writes them."""
    key = '{"t":%s,"k":"key","v":"%s","vk":65,"s":30}\n'
    button = '{"t":%s,"k":"mouse","v":"%s","b":"left","x":%d,"y":%d}\n'
    move = '{"t":%s,"k":"mouse","v":"MOVE","x":%d,"y":%d}\n'
    lines = []
    for i in range(count):
        t = f"{i / 100:.2f}"
        x, y = 100 + i % 700, 100 + (i // 7) % 500
        step = i % 20
        if step in (8, 9):
            lines.append(button % (t, "DOWN" if step == 8 else "UP", x, y))
        elif step in (16, 17):
            lines.append(key % (t, "DOWN" if step == 16 else "UP"))
        else:
            lines.append(move % (t, x, y))
    return "".join(lines)


def memory_mb(folder):
    """Resident and private memory (MB) of the klikzo.exe running from `folder`, as Linux counts
    the Wine process."""
    def rollup(pid):
        fields = {}
        for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines()[1:]:
            name, value = line.split(":", 1)
            fields[name] = int(value.split()[0])
        return fields
    # Wine's loader may show the same command line: the program is the one that holds the memory.
    fields = max((rollup(pid) for pid in process_ids(("klikzo.exe", str(folder)))), key=lambda f: f["Rss"])
    private = fields["Private_Clean"] + fields["Private_Dirty"]
    return fields["Rss"] / 1024, private / 1024


class Editor:
    """The editor window of one recording, addressed by its caption."""

    def __init__(self, app, name):
        self.app, self.caption = app, "编辑 - " + name

    def timed(self, message, wparam, lparam, control=None, main=False, unsaved=False):
        """ms from the command's arrival to its effect painted, and the (first, last) counter
        seconds around it. `unsaved`: the caption has the unsaved mark."""
        first = counter_seconds()
        extra = [control] if control is not None else []
        window = None if main else self.caption + (" *" if unsaved else "")
        out = self.app.output("timed", message, wparam, lparam, *extra, window=window)
        return float(out), (first, counter_seconds())

    def command(self, control, unsaved=False):
        return self.timed(WM_COMMAND, control, 0, unsaved=unsaved)

    def summary(self, unsaved=False):
        """The summary line; `unsaved`: the caption has the unsaved mark."""
        return self.app.text(ids.IDC_EDIT_SUMMARY, window=self.caption + (" *" if unsaved else ""))

    def expect_summary(self, start, what, unsaved=False):
        text = self.summary(unsaved)
        if not text.startswith(start):
            raise RuntimeError(f"{what}: the summary reads {text!r}, not {start!r}...")

    def is_open(self):
        return self.app.driver("rect", window=self.caption)[0] == 0

    def close(self):
        self.app.call("close", window=self.caption)
        poll(lambda: not self.is_open(), 30, "the editor did not close")


def choose_recording(app, name):
    names = [e.text for e in app.entries(ids.IDC_REC_LIST)]
    app.choose(ids.IDC_REC_LIST, names.index(name))
    poll(lambda: app.selected(ids.IDC_REC_LIST) == names.index(name), 10, f"{name} was not chosen")


def measure_editor(bed, report, sizes):
    count = 1000000 if sizes.n >= 200 else 100000
    print(f"the editor with {count} events", flush=True)
    path_text = big_recording(count)
    app = bed.start_klikzo(REC_PAGE, {}, {BIG_FILE: path_text})
    del path_text
    editor = Editor(app, BIG_FILE)
    try:
        choose_recording(app, BIG_FILE)
        rss_before, private_before = memory_mb(app.folder)
        opens = []
        for i in range(REPEATS):
            # BM_CLICK: the button tells the page as a click does, within the send.
            opens.append(editor.timed(BM_CLICK, 0, 0, control=ids.IDC_REC_EDIT, main=True))
            if not editor.is_open():
                raise RuntimeError("编辑 opened no editor")
            editor.expect_summary(f"事件 {count}  ", "opened")
            if i == 0:
                rss, private = memory_mb(app.folder)
                report.row(SECTION, "memory added by the open editor: resident (MB)", 0, [rss - rss_before], signed=False)
                report.row(SECTION, "memory added by the open editor: private (MB)", 0, [private - private_before],
                           signed=False)
            if i < REPEATS - 1:
                editor.close()
        report.spanned_row(SECTION, "open (编辑 → list and summary shown), ms", 0, opens)

        pages = [editor.timed(WM_KEYDOWN, VK_NEXT, 0, control=ids.IDC_EDIT_LIST) for _ in range(sizes.n)]
        # Each page down moves the chosen row a page on: the summary tells where it is.
        if "选中 1 个: 0:00.000" in editor.summary() or "选中 1 个" not in editor.summary():
            raise RuntimeError(f"the page downs did not move the chosen row: {editor.summary()!r}")
        report.spanned_row(SECTION, "page down in the list, ms", 0, pages)

        half = count // 2
        deletes, undos = [], []
        for _ in range(REPEATS):
            # A click on the first row and a Shift+click on the middle one: not timed.
            app.call("chooserows", ids.IDC_EDIT_LIST, f"0-{half - 1}", window=editor.caption)
            poll(lambda: f"选中 {half} 个" in editor.summary(), 60, f"{half} events were not chosen")
            deletes.append(editor.command(ids.IDC_EDIT_DELETE))
            editor.expect_summary(f"事件 {half}  ", "删除", unsaved=True)
            undos.append(editor.command(ids.IDC_EDIT_UNDO, unsaved=True))
            editor.expect_summary(f"事件 {count}  ", "Ctrl+Z")
        report.spanned_row(SECTION, f"删除 of {half} events (the first half), ms", 0, deletes)
        report.spanned_row(SECTION, "Ctrl+Z of that 删除, ms", 0, undos)

        saves = []
        saved = app.folder / "recordings" / BIG_FILE
        for _ in range(REPEATS):
            saves.append(editor.command(ids.IDC_EDIT_SAVE))
            with saved.open("rb") as file:
                lines = sum(1 for _ in file)
            if lines != count:
                raise RuntimeError(f"保存 wrote {lines} lines for {count} events")
        report.spanned_row(SECTION, "保存, ms", 0, saves)
    finally:
        if app.running():
            app.process.kill()
            app.process.wait(10)


# --- a recording edited, then replayed ------------------------------------------
def pause_lines(pairs, seed):
    """Key A pressed and released by turns, `pairs` presses, the pauses of the replay rows shuffled,
    and one click in the middle, which the edit deletes. Gives the lines and the index of the click's
    press."""
    pauses = [p for p in PAUSES for _ in range(pairs * 2 // len(PAUSES))]
    random.Random(seed).shuffle(pauses)
    events, t = [], 0.05
    for i, pause in enumerate([0] + pauses):
        t = round(t + pause / 1000, 6)
        events.append({"t": t, "k": "key", "v": "DOWN" if i % 2 == 0 else "UP", "vk": VK_A, "s": SCAN[VK_A]})
    click = len(events) // 2
    if click % 2 == 1:
        click += 1  # between a release and the next press
    at = round((events[click - 1]["t"] + events[click]["t"]) / 2, 6)
    events[click:click] = [{"t": at, "k": "mouse", "v": "DOWN", "b": "left", "x": 5, "y": 5},
                           {"t": at, "k": "mouse", "v": "UP", "b": "left", "x": 5, "y": 5}]
    return events, click


def measure_replay_from_editor(bed, report, sizes):
    print("a recording edited in the editor, replayed", flush=True)
    events, click = pause_lines(sizes.n + 40, 11)
    text = "".join(json.dumps(e) + "\n" for e in events)
    settings = {"rec_loop": "1", "rec_gap": "0", "rec_turbo": False}
    with Session(bed, "office", REC_PAGE, settings, {EDITED_FILE: text}) as s:
        app = s.app
        app.setcheck(ids.IDC_REC_RECORD_MODE, 0)
        app.setcheck(ids.IDC_REC_TURBO, 0)
        choose_recording(app, EDITED_FILE)
        app.click(ids.IDC_REC_EDIT)
        editor = Editor(app, EDITED_FILE)
        poll(editor.is_open, 30, "the editor did not open")
        star = editor.caption + " *"

        # The click: its press and release, deleted.
        app.call("chooserows", ids.IDC_EDIT_LIST, f"{click},{click + 1}", window=editor.caption)
        app.click(ids.IDC_EDIT_DELETE, window=editor.caption)
        poll(lambda: app.driver("rect", window=star)[0] == 0, 10, "the click's 删除 left no unsaved mark")
        expected = events[:click] + events[click + 2:]

        # A pause of its own before one press; the later events keep theirs.
        at = len(expected) // 4 * 2
        app.call("chooserows", ids.IDC_EDIT_LIST, str(at), window=star)
        app.click(ids.IDC_EDIT_SET_INTERVAL, window=star)
        app.dialogset("设置间隔", str(SET_PAUSE_MS))
        app.press("ok", window="设置间隔")
        shift = round(expected[at - 1]["t"] + SET_PAUSE_MS / 1000 - expected[at]["t"], 6)
        expected = expected[:at] + [{**e, "t": round(e["t"] + shift, 6)} for e in expected[at:]]

        # Everything after a release some 40 events before the end goes.
        last = len(expected) - 41 if (len(expected) - 41) % 2 == 1 else len(expected) - 42
        app.call("chooserows", ids.IDC_EDIT_LIST, str(last), window=star)
        app.call("post", str(WM_COMMAND), str(ids.IDC_EDIT_DELETE_AFTER), "0", window=star)
        expected = expected[:last + 1]
        poll(lambda: f"事件 {len(expected)}  " in app.text(ids.IDC_EDIT_SUMMARY, window=star), 10,
             "删除之后 cut nothing")
        app.click(ids.IDC_EDIT_SAVE, window=star)
        poll(editor.is_open, 10, "保存 left the unsaved mark")
        editor.close()

        saved = [json.loads(line) for line in (app.folder / "recordings" / EDITED_FILE).read_text("utf-8").splitlines()]
        if len(saved) != len(expected) or any(a["v"] != b["v"] or a["k"] != b["k"] or abs(a["t"] - b["t"]) > 1e-6
                                              for a, b in zip(saved, expected)):
            report.note(f"edited replay: the saved file is not what the edits should leave ({len(saved)} events "
                        f"for {len(expected)})")
        times = [e["t"] for e in saved]
        choose_recording(app, EDITED_FILE)
        # The probe to the front by a click, as a user brings it back from the editor.
        s.bed.wine.xdotool("mousemove", str(s.probe.origin[0] + 30), str(s.probe.origin[1] + 30))
        s.bed.wine.xdotool("click", "1")
        s.probe.wait_for(lambda e: e.name == "WM_LBUTTONUP")
        since = len(s.probe.events())
        s.bed.wine.xdotool("key", "F8")
        arrived = wait_events(s.probe, since, is_key, len(saved), times[-1] - times[0])
        s.wait_idle(REC_PAGE)
        arrived = [e for e in s.probe.events()[since:] if is_key(e)]
        kinds = [(e.name == "WM_KEYDOWN", e.wparam) for e in arrived]
        wanted = [(e["v"] == "DOWN", e["vk"]) for e in saved]
        if kinds != wanted:
            report.note(f"edited replay: the probe saw {len(arrived)} key events for {len(saved)}, "
                        f"first difference at {next((i for i, (a, b) in enumerate(zip(kinds, wanted)) if a != b), '?')}")
        gaps, by_pause = [], {}
        for i in range(1, min(len(arrived), len(saved))):
            asked = (times[i] - times[i - 1]) * 1000
            span = (s.probe.qpc + arrived[i - 1].t, s.probe.qpc + arrived[i].t)
            sample = ((arrived[i].t - arrived[i - 1].t) * 1000 - asked, span)
            gaps.append(sample)
            by_pause.setdefault(round(asked, 1), []).append(sample)
        report.spanned_row(REPLAY_SECTION, "every gap, office", 0, gaps)
        for pause in sorted(by_pause):
            if len(by_pause[pause]) >= 10:
                report.spanned_row(REPLAY_SECTION, f"gaps of {pause:g} ms, office", pause, by_pause[pause])
        off = {p: statistics.median(m for m, _ in v) for p, v in by_pause.items() if len(v) >= 10}
        off = {p: m for p, m in off.items() if abs(m) > MEDIAN_WITHIN_MS}
        if off:
            report.note(f"edited replay: median gap error over {MEDIAN_WITHIN_MS} ms for pauses (ms: median error) {off}")
