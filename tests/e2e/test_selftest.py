"""klikzo.exe --selftest under Wine: the report, the exit code, the traces on the disk, and no window."""

import re
import struct
import subprocess
import time
from pathlib import Path

import pytest

CRLF = "\r\n"
NOTE = "[INFO] 说明：办公模式/游戏模式走 SendInput，游戏模式2 走后台消息投递。"


def pe_machine(exe):
    """The machine field of a PE file's header: 0x8664 for x86-64, 0x14C for i386."""
    data = Path(exe).read_bytes()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[header:header + 4] == b"PE\0\0"
    return struct.unpack_from("<H", data, header + 4)[0]


@pytest.fixture(scope="module")
def windows_runs(wine):
    """The runs folder as Windows programs see it (asked of Wine once)."""
    completed = subprocess.run(["wine", "winepath", "-w", str(wine.work)], env=wine.env(), capture_output=True,
                               timeout=120, check=True)
    return completed.stdout.decode("utf-8").strip().rstrip("\\")


def windows_path(windows_runs, wine, folder):
    return windows_runs + "\\" + "\\".join(Path(folder).relative_to(wine.work).parts)


def run_line(wine, windows_runs, exe, line, timeout=60):
    """Runs the exe with `line` as its command line's text, byte for byte, through a batch file:
    `wine exe args` would quote arguments that hold blanks or quotation marks."""
    batch_folder = wine.fresh_folder("batch")
    batch = batch_folder / "run.bat"
    batch.write_bytes(("@" + exe.name + " " + line + CRLF).encode("ascii"))
    command = ["wine", "cmd", "/c", windows_path(windows_runs, wine, batch)]
    completed = subprocess.run(command, env=wine.env(), cwd=exe.parent, timeout=timeout, capture_output=True)
    return completed.returncode


def report_lines(data):
    assert not data.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
    text = data.decode("utf-8")  # strict: the report is valid UTF-8
    assert text.endswith(CRLF)
    lines = text[:-2].split(CRLF)
    assert all("\n" not in line and "\r" not in line for line in lines), "every line ends in CR LF"
    return lines


def expected_lines(folder_as_windows_sees_it, machine):
    input_size, digits = {0x8664: (40, 16), 0x14C: (28, 8)}[machine]
    return [
        f"[PASS] 程序目录可写  -> {folder_as_windows_sees_it}",
        f"[PASS] sizeof(INPUT)  -> {input_size}",
        "[PASS] VK 映射 D->0x44",
        "[PASS] VK 映射 F8->0x77",
        "[PASS] VK 映射 无效->0",
        "[PASS] vk_to_name(0x44)=='D'",
        f"[PASS] 录制目录可建  -> {folder_as_windows_sees_it}\\recordings",
        "[PASS] 全局键盘/鼠标钩子可挂载",
        re.compile(r"\[INFO\] 前台窗口 hwnd=[0-9A-F]{%d}" % digits),
        NOTE,
    ]


def assert_report(lines, expected):
    assert len(lines) == 10, lines
    for got, want in zip(lines, expected):
        if isinstance(want, re.Pattern):
            assert want.fullmatch(got), (got, want.pattern)
        else:
            assert got == want


def test_report_holds_ten_passing_lines(wine, windows_runs):
    exe = wine.install("klikzo.exe")
    result = wine.run(exe, ["--selftest", "report.txt"], timeout=60)
    assert result.returncode == 0, result.stderr
    files = result.files()
    # Nothing else is left: no settings, no log, no probe file, no temporary file of the atomic write.
    assert sorted(files) == ["klikzo.exe", "report.txt"]
    assert (result.folder / "recordings").is_dir()
    lines = report_lines(files["report.txt"])
    assert lines[0] == "[PASS] 程序目录可写  -> " + windows_path(windows_runs, wine, result.folder)
    if pe_machine(exe) == 0x8664:
        assert lines[1] == "[PASS] sizeof(INPUT)  -> 40"
    assert_report(lines, expected_lines(windows_path(windows_runs, wine, result.folder), pe_machine(exe)))


def test_without_a_path_no_file_is_written_but_the_recordings_folder_is_made(wine):
    exe = wine.install("klikzo.exe")
    result = wine.run(exe, ["--selftest"], timeout=60)
    assert result.returncode == 0, result.stderr
    # The report shows on the console it was started from instead, and says that no file was asked for.
    assert "[PASS] sizeof(INPUT)" in result.stderr
    assert "没有指定报告文件，报告只显示在这里" in result.stderr
    assert sorted(result.files()) == ["klikzo.exe"]
    assert (result.folder / "recordings").is_dir()
    assert sorted(p.name for p in result.folder.iterdir()) == ["klikzo.exe", "recordings"]


def test_existing_recordings_folder_passes_and_keeps_its_files(wine):
    exe = wine.install("klikzo.exe")
    (exe.parent / "recordings").mkdir()
    (exe.parent / "recordings" / "录制_1.txt").write_bytes(b"{}\r\n")
    result = wine.run(exe, ["--selftest", "report.txt"], timeout=60)
    assert result.returncode == 0, result.stderr
    assert "[PASS] 录制目录可建  -> " in result.files()["report.txt"].decode("utf-8")
    assert result.files()["recordings/录制_1.txt"] == b"{}\r\n"


def test_blanks_around_the_switch_and_the_path_do_not_matter(wine, windows_runs):
    exe = wine.install("klikzo.exe")
    returncode = run_line(wine, windows_runs, exe, " \t --selftest \t report.txt \t\v\f ")
    assert returncode == 0
    lines = report_lines((exe.parent / "report.txt").read_bytes())
    assert_report(lines, expected_lines(windows_path(windows_runs, wine, exe.parent), pe_machine(exe)))


def test_the_rest_of_the_line_is_the_path(wine, windows_runs):
    exe = wine.install("klikzo.exe")
    returncode = run_line(wine, windows_runs, exe, "--selftest my report.txt")
    assert returncode == 0
    assert (exe.parent / "my report.txt").is_file()


def test_quoted_path_is_used_unchanged_and_names_no_file(wine, windows_runs):
    exe = wine.install("klikzo.exe")
    returncode = run_line(wine, windows_runs, exe, '--selftest "report.txt"')
    assert returncode == 0
    assert sorted(p.name for p in exe.parent.iterdir()) == ["klikzo.exe", "recordings"]


def test_report_in_a_missing_folder_is_not_written(wine):
    exe = wine.install("klikzo.exe")
    result = wine.run(exe, ["--selftest", "missing\\report.txt"], timeout=60)
    assert result.returncode == 0, result.stderr  # the exit code tells the checks, not the report
    assert sorted(result.files()) == ["klikzo.exe"]
    assert not (result.folder / "missing").exists()


def test_existing_report_is_replaced(wine):
    exe = wine.install("klikzo.exe")
    (exe.parent / "report.txt").write_bytes(b"x" * 5000)
    result = wine.run(exe, ["--selftest", "report.txt"], timeout=60)
    assert result.returncode == 0, result.stderr
    lines = report_lines(result.files()["report.txt"])
    assert len(lines) == 10 and lines[-1] == NOTE


def test_tab_switch_after_the_selftest_switch_is_the_report_path(wine):
    exe = wine.install("klikzo.exe")
    result = wine.run(exe, ["--selftest", "--tab=2"], timeout=60)
    assert result.returncode == 0, result.stderr
    assert report_lines(result.files()["--tab=2"])[-1] == NOTE


def test_no_window_is_shown_and_the_run_ends_by_itself(wine):
    exe = wine.install("klikzo.exe")
    started = time.monotonic()
    process = wine.spawn(exe, ["--selftest"])
    windows = []
    try:
        while process.poll() is None and time.monotonic() - started < 30:
            found = wine.xdotool("search", "--onlyvisible", "--name", "Klikzo", check=False)
            if found:
                windows.append(found)
            time.sleep(0.1)
        elapsed = time.monotonic() - started
        assert process.poll() is not None, "the self-test did not end by itself within 30 s"
        process.communicate(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.communicate()
    assert process.returncode == 0
    assert windows == []
    # Starting Wine takes about 3 s here; the self-test itself is instant.
    assert elapsed < 15, elapsed
