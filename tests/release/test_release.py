"""The zip a user downloads, as `./dev dist` makes it from this tree's klikzo.exe: its files, the
version in the exe's resource, the guide (UTF-8 with a BOM and CR LF, naming every page, field,
mode, hotkey, switch, warning and file), and the checksums."""

import hashlib
import re
import struct
import subprocess
import sys
import zipfile
import zlib
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "release"))

import make_release  # noqa: E402

EXE = ROOT / "build" / "windows" / "klikzo.exe"
WORDS = ROOT / "docs" / "guide" / "required_words.txt"


@pytest.fixture(scope="module")
def release(tmp_path_factory):
    target = tmp_path_factory.mktemp("dist") / make_release.zip_name()
    make_release.make_zip(EXE, target)
    with zipfile.ZipFile(target, metadata_encoding="gbk") as archive:
        yield target, {info.filename: archive.read(info) for info in archive.infolist()}


def unicode_paths(extra):
    """The (version, name CRC, UTF-8 name) of each Info-ZIP Unicode path field in an entry's extra."""
    found = []
    while len(extra) >= 4:
        kind, size = struct.unpack("<HH", extra[:4])
        if kind == 0x7075:
            version, crc = struct.unpack("<BI", extra[4:9])
            found.append((version, crc, extra[9:4 + size].decode("utf-8")))
        extra = extra[4 + size:]
    return found


# Explorer of a Chinese Windows reads the stored name in GBK; every other reader takes the UTF-8 name
# of the Unicode path field, whose CRC must be that of the stored name or the field is ignored.
def test_each_name_is_stored_in_gbk_with_its_utf8_form_beside_it(release):
    target, _ = release
    with zipfile.ZipFile(target, metadata_encoding="gbk") as archive:
        for info in archive.infolist():
            stored = info.filename.encode("gbk")
            assert not info.flag_bits & 0x800, info.filename
            expected = [] if stored.isascii() else [(1, zlib.crc32(stored), info.filename)]
            assert unicode_paths(info.extra) == expected, info.filename


def test_the_zip_is_named_after_the_version_and_holds_exactly_its_four_files(release):
    target, files = release
    version = make_release.project_version()
    assert target.name == f"Klikzo-{version}-win64.zip"
    assert list(files) == ["klikzo.exe", "使用说明.txt", "LICENSE", "SHA256SUMS"]
    assert files["klikzo.exe"] == EXE.read_bytes()
    assert files["LICENSE"].startswith(b"MIT License\r\n")
    # Built elsewhere, the same bytes: no trace of the folders it was built in.
    for folder in (ROOT, EXE.parent):
        assert str(folder).encode() not in files["klikzo.exe"], folder


# The end-to-end tests' switches live only in klikzo-testable.exe, built from the same sources.
def test_the_shipped_exe_knows_no_test_switch():
    testable = (EXE.parent / "klikzo-testable.exe").read_bytes()
    shipped = EXE.read_bytes()
    for switch in ("--test-block-window=", "--test-drop-hooks="):
        assert switch.encode("ascii") in testable, switch
        for form in (switch.encode("ascii"), switch.encode("utf-16-le")):
            assert form not in shipped, switch


def test_the_exes_version_resource_says_the_projects_version(release):
    _, files = release
    quad = make_release.project_version() + ".0"
    resources = subprocess.run(["x86_64-w64-mingw32-windres", "-i", str(EXE), "-O", "rc"], capture_output=True,
                               text=True, check=True).stdout
    assert f"FILEVERSION {quad.replace('.', ', ')}" in resources
    assert f"PRODUCTVERSION {quad.replace('.', ', ')}" in resources
    for name in ("FileVersion", "ProductVersion"):
        assert re.search(rf'VALUE "{name}", "{re.escape(quad)}', resources), name


def test_the_guide_is_utf8_with_a_bom_and_crlf_and_names_the_version_first(release):
    _, files = release
    guide = files["使用说明.txt"]
    assert guide.startswith(b"\xef\xbb\xbf")
    text = guide[3:].decode("utf-8")  # strictly: a bad sequence fails here
    assert "\n" not in text.replace("\r\n", "")  # every line ends in CR LF
    first = text.split("\r\n", 1)[0]
    assert first == f"Klikzo {make_release.project_version()} 使用说明"


def test_the_guide_names_every_page_field_mode_switch_and_warning(release):
    _, files = release
    text = files["使用说明.txt"].decode("utf-8-sig")
    words = [line for line in WORDS.read_text(encoding="utf-8").splitlines() if line and not line.startswith("#")]
    assert len(words) > 50
    missing = [word for word in words if word not in text]
    assert not missing, missing


def test_the_checksums_are_those_of_the_other_files(release):
    _, files = release
    lines = files["SHA256SUMS"].decode("utf-8").splitlines()
    assert lines == [f"{hashlib.sha256(files[name]).hexdigest()}  {name}"
                     for name in ("klikzo.exe", "使用说明.txt", "LICENSE")]


def test_the_same_inputs_give_the_same_bytes(tmp_path):
    first = make_release.make_zip(EXE, tmp_path / "a" / "k.zip", date=(2026, 1, 2, 3, 4, 6))
    second = make_release.make_zip(EXE, tmp_path / "b" / "k.zip", date=(2026, 1, 2, 3, 4, 6))
    assert first.read_bytes() == second.read_bytes()
    with zipfile.ZipFile(first, metadata_encoding="gbk") as archive:
        assert {info.date_time for info in archive.infolist()} == {(2026, 1, 2, 3, 4, 6)}
