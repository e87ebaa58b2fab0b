"""The ids of Klikzo's windows and controls, read from ui/forms/control_ids.h, so that a test
names a control as the program does: `ids.IDC_STATUS`."""

import re
from pathlib import Path

_HEADER = Path(__file__).resolve().parents[2] / "ui" / "forms" / "control_ids.h"
_DEFINITION = re.compile(r"constexpr\s+int\s+(ID[A-Z]_\w+)\s*=\s*(-?\d+)\s*;")

globals().update({name: int(value) for name, value in _DEFINITION.findall(_HEADER.read_text("utf-8"))})
