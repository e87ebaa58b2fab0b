#!/usr/bin/env python3
"""Makes the zip a user downloads (`./dev dist`): build/dist/Klikzo-VERSION-win64.zip with
klikzo.exe, 使用说明.txt (the guide, its first line naming the version), LICENSE and SHA256SUMS.

The same inputs give the same bytes: the entries in a fixed order, each dated with the commit's
own time (or 1980-01-01 outside a git checkout), with fixed attributes and compression."""

import argparse
import hashlib
import re
import struct
import subprocess
import sys
import time
import zipfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GUIDE = ROOT / "docs" / "guide" / "使用说明.txt"
LICENSE = ROOT / "LICENSE"
# The order of the zip's entries, and so of its listing.
ENTRIES = ("klikzo.exe", "使用说明.txt", "LICENSE", "SHA256SUMS")


def project_version(root=ROOT):
    """The version, as CMakeLists.txt sets it (the one place it is written)."""
    return re.search(r"project\(Klikzo VERSION ([0-9.]+)", (root / "CMakeLists.txt").read_text()).group(1)


def commit_time(root=ROOT):
    """The zip's date: the commit's time, so that one commit always gives the same bytes."""
    try:
        stamp = subprocess.run(["git", "-C", str(root), "log", "-1", "--format=%ct"], capture_output=True,
                               text=True, check=True).stdout.strip()
        return time.gmtime(int(stamp))[:6]
    except (OSError, subprocess.CalledProcessError, ValueError):
        return (1980, 1, 1, 0, 0, 0)


def guide_text(version):
    """The guide as the user gets it: UTF-8 with a BOM and CR LF (so Notepad shows it right on any
    Windows), its first line naming the version."""
    data = GUIDE.read_bytes()
    return data.replace(b"{version}", version.encode("ascii"), 1)


def windows_text(path):
    """A text file with CR LF line ends."""
    return path.read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def contents(exe, version):
    """The entries' bytes, the checksums of the others included."""
    files = {"klikzo.exe": Path(exe).read_bytes(), "使用说明.txt": guide_text(version), "LICENSE": windows_text(LICENSE)}
    files["SHA256SUMS"] = "".join(f"{hashlib.sha256(files[name]).hexdigest()}  {name}\n"
                                  for name in ENTRIES[:-1]).encode("utf-8")
    return files


class ZipEntry(zipfile.ZipInfo):
    """An entry whose name reads right wherever the zip is opened. Explorer on a Chinese Windows
    reads names in the system's code page (GBK) and, before Windows 11, ignores the UTF-8 flag; 7-Zip,
    WinRAR, Bandizip, Info-ZIP and newer Explorers read the UTF-8 name of Info-ZIP's Unicode path
    field. So the name is stored in GBK, with the UTF-8 one in that field beside it."""

    def __init__(self, name, date_time):
        super().__init__(name, date_time=date_time)
        self.compress_type = zipfile.ZIP_DEFLATED
        self.create_system = 0  # MS-DOS: no Unix owner or mode in the bytes
        self.external_attr = 0
        stored = name.encode("gbk")
        if stored != name.encode("utf-8"):
            unicode_path = struct.pack("<BI", 1, zlib.crc32(stored)) + name.encode("utf-8")
            self.extra = struct.pack("<HH", 0x7075, len(unicode_path)) + unicode_path

    def _encodeFilenameFlags(self):
        return self.filename.encode("gbk"), self.flag_bits


def make_zip(exe, target, version=None, date=None):
    version = version or project_version()
    date = date or commit_time()
    files = contents(exe, version)
    target = Path(target)
    target.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(target, "w") as archive:
        for name in ENTRIES:
            archive.writestr(ZipEntry(name, date), files[name], compresslevel=9)
    return target


def zip_name(version=None):
    return f"Klikzo-{version or project_version()}-win64.zip"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("exe", type=Path, help="the klikzo.exe to ship")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "dist")
    args = parser.parse_args(argv)
    target = make_zip(args.exe, args.out / zip_name())
    print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
