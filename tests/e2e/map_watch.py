"""The moment a window appears on the bed's X display, seen from outside the Wine process.

Wine maps a top-level window's X window when the program shows it. This X client asks the server
for the root window's substructure events and waits on its socket, so a map is stamped when its
event arrives: no polling interval, and nothing run inside the program that is measured."""

import select
import time

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib.error import XError


class MapWatch:
    def __init__(self, display_name, clock):
        """`clock`: the time.CLOCK_* id that the stamps are read on."""
        self.display = xdisplay.Display(display_name)
        self.clock = clock
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        self.display.sync()

    def close(self):
        self.display.close()

    def drain(self):
        """Forgets the events so far: a map before the program's start is not its own."""
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def title(self, window):
        try:
            prop = window.get_full_property(self.net_wm_name, self.utf8)
            if prop is not None:
                return prop.value.decode("utf-8", "replace")
            prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
            return prop.value.decode("latin-1") if prop is not None else None
        except XError:  # gone already
            return None

    def wait_for(self, title, timeout):
        """The stamp of the first map of a window titled `title`, or None when none came in time."""
        deadline = time.monotonic() + timeout
        while True:
            # The stamp is taken on waking, before anything is parsed: the moment the event arrived.
            stamp = time.clock_gettime(self.clock)
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == X.MapNotify and self.title(event.window) == title:
                    return stamp
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            select.select([self.display], [], [], remaining)
