"""Types into the real program through the X server, as a user at the keyboard does.

The program runs on the display in DISPLAY (tests/support/x-sessie gives one of its own,
with a window manager). Keys and clicks go through the X server (XTEST): a press and a
release are events of their own, and the window system decides which window gets them,
a list that drops down being a window of its own. The program, started with
TKR_RUSTMELDER, writes each time it waits for the user how many key and button presses and releases it
has read and where the focus is; `rust()` waits until it has read every event sent, so a
flow types ahead at a typist's speed and waits only where it reads back. What the program
stored is read from the administration's database file with queries of the flow's own.
A step that fails keeps a screenshot of the whole screen.
"""

import json
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import tempfile
import time
import zlib

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

BOUW = os.environ.get("TKR_BUILD_DIR", "")
# 12 ms a key: a fast typist.
SNEL = 0.012
# The starved form (TKR_TYPEN_HONGER set): the program gets no CPU from the first key the flow
# types until the flow looks at the screen again, as on a machine so busy that the program
# reads the keys only once the typist is done. Every key is then in the window system's hands
# before the program has acted on the first, each handed to the window that had the keys
# before them, and the window manager has done its part by the time the program reads them:
# where a key goes is left to the program alone, the same way every time. A program that
# still leans on its own speed, or the window manager's, to put keys in place fails here
# every time, not now and then.
HONGER = bool(os.environ.get("TKR_TYPEN_HONGER"))


class Mislukt(AssertionError):
    pass


def _png(pad, breedte, hoogte, bgrx):
    regels = bytearray()
    for y in range(hoogte):
        regels.append(0)
        lijn = bgrx[y * breedte * 4:(y + 1) * breedte * 4]
        px = bytearray(breedte * 3)
        px[0::3] = lijn[2::4]
        px[1::3] = lijn[1::4]
        px[2::3] = lijn[0::4]
        regels += px

    def stuk(soort, data):
        return (struct.pack(">I", len(data)) + soort + data
                + struct.pack(">I", zlib.crc32(soort + data) & 0xFFFFFFFF))

    with open(pad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + stuk(b"IHDR", struct.pack(">IIBBBBB", breedte, hoogte, 8, 2, 0, 0, 0))
                + stuk(b"IDAT", zlib.compress(bytes(regels), 1)) + stuk(b"IEND", b""))


class Programma:
    """TKR2010 or ZEPT2010 started on a program folder of its own."""

    def __init__(self, naam, map=None, omgeving=None, schermen=None):
        self.naam = naam
        self.eigen_map = map is None
        self.map = map or tempfile.mkdtemp(prefix="tkr-typen-")
        self.thuis = os.path.join(self.map, "programma")
        self.instellingen = os.path.join(self.map, "instellingen")
        os.makedirs(self.thuis, exist_ok=True)
        os.makedirs(self.instellingen, exist_ok=True)
        self.schermen = schermen or os.environ.get("TKR_TYPEN_SCHERMEN") or self.map
        self.standbestand = os.path.join(self.map, "stand.json")
        self.log = open(os.path.join(self.map, naam + ".log"), "ab")
        self.d = display.Display()
        self.wortel = self.d.screen().root
        if not self.d.has_extension("XTEST"):
            raise Mislukt("the X server has no XTEST")
        self.honger = HONGER
        self.stil = False  # stopped by the starved form
        self.verzonden = 0  # presses sent
        self.losgelaten = 0  # releases sent
        self.mislukt = False
        self._stap = "start"
        self.stappen = 0
        self.proces = None
        self.start(omgeving)

    # -- the program ---------------------------------------------------------------------

    @property
    def stap(self):
        return self._stap

    @stap.setter
    def stap(self, naam):
        """The step the flow begins. With TKR_TYPEN_STAPPEN set, the screen as the step before
        left it is kept (NN-<step>.png), once the program has taken its keys."""
        if os.environ.get("TKR_TYPEN_STAPPEN") and self.proces and self.proces.poll() is None:
            self.stappen += 1
            try:
                self.rust(10)
            except Mislukt:
                pass
            self.schermafdruk("%02d-%s" % (self.stappen, "".join(
                c if c.isalnum() else "-" for c in self._stap))[:80])
        self._stap = naam

    def start(self, omgeving=None):
        """Starts the program (again) on the same folders and waits for its main window."""
        env = dict(os.environ)
        env.update({
            "TKR_HOME": self.thuis,
            "XDG_CONFIG_HOME": self.instellingen,
            "XDG_DATA_HOME": self.thuis,
            "TKR_RUSTMELDER": self.standbestand,
            "QT_QPA_PLATFORM": "xcb",
        })
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        env.update(omgeving or {})
        if os.path.exists(self.standbestand):
            os.remove(self.standbestand)
        self.stil = False
        programma = os.path.join(BOUW, "app", self.naam) if BOUW else self.naam
        self.proces = subprocess.Popen([programma], env=env, stdout=self.log, stderr=self.log,
                                       cwd=self.map)
        # The window system counts from the start of the program.
        self.verzonden = 0
        self.losgelaten = 0
        self.wacht(lambda s: s.get("venster"), "the main window is in front", tijd=120)

    def stop(self):
        self._laat_lopen()
        if self.proces and self.proces.poll() is None:
            self.proces.terminate()
            try:
                self.proces.wait(20)
            except subprocess.TimeoutExpired:
                self.proces.kill()
                self.proces.wait()
        self.log.close()
        self.d.close()
        # A failed step keeps the folder: its screenshot, the database, the program's output.
        if self.eigen_map and not self.mislukt and not os.environ.get("TKR_TYPEN_BEWAAR"):
            shutil.rmtree(self.map, ignore_errors=True)

    def loopt(self):
        self._laat_lopen()
        return self.proces.poll() is None

    # -- reading back ------------------------------------------------------------------

    def stand(self):
        self._laat_lopen()
        try:
            with open(self.standbestand) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def wacht(self, voorwaarde, omschrijving, tijd=60):
        """Waits until the program's reported state fulfils `voorwaarde`."""
        einde = time.monotonic() + tijd * float(os.environ.get("TKR_TYPEN_TRAAG", "1"))
        while True:
            s = self.stand()
            if s and voorwaarde(s):
                return s
            if self.proces.poll() is not None:
                self.faal("the program ended (exit %s) while waiting until %s"
                          % (self.proces.returncode, omschrijving))
            if time.monotonic() > einde:
                self.faal("waited in vain until %s; the program reports %s" % (omschrijving, s))
            time.sleep(0.005)

    def rust(self, tijd=60):
        """Waits until the program has read every key and click sent and waits for the user."""
        # Every press, and every release unless the window system handed it no window of the
        # program's (a release goes where the keys are when the key comes up, and for a moment
        # the window manager may have them): a release still missing once the program has
        # stood still a second with every press read is taken as gone.
        stil = {"stand": None, "sinds": 0.0}

        def gelezen(s):
            if s.get("invoer", -1) < self.verzonden:
                return False
            if s.get("losgelaten", -1) >= self.losgelaten:
                return True
            if s != stil["stand"]:
                stil["stand"], stil["sinds"] = s, time.monotonic()
            return time.monotonic() - stil["sinds"] > 1.0

        return self.wacht(gelezen, "the program has read all %d presses and %d releases"
                          % (self.verzonden, self.losgelaten), tijd)

    def vraag_weg(self, tijd=60):
        """Waits until the question's box has gone; outside the starved form it must have gone
        within 0.1 s of the program reading the answer."""
        self.rust(tijd)
        s = self.wacht(lambda s: not s.get("modaal"), "the question's box has gone", tijd)
        if not self.honger and s.get("vraagWeg", 0) > 100:
            self.faal("the answered question's box stayed %d ms after its answer was read" % s["vraagWeg"])
        return s

    def focus(self):
        return self.rust().get("focus", "")

    def focus_op(self, naam, tijd=60):
        """Waits until the control with the focus is named `naam` (the last part of its path)."""
        self.rust(tijd)
        return self.wacht(lambda s: s.get("focus", "").split("/")[-1] == naam,
                          "the focus is on %s" % naam, tijd)

    def scherm_met_focus(self, scherm, naam, tijd=60):
        """Waits until the control `naam` of the screen `scherm` has the focus."""
        self.rust(tijd)
        return self.wacht(lambda s: "/%s/" % scherm in s.get("focus", "")
                          and s["focus"].split("/")[-1] == naam,
                          "the focus is on %s of %s" % (naam, scherm), tijd)

    def knop(self, scherm, naam, tijd=60):
        """The place of the button `naam` of the screen `scherm`, once it is shown and enabled."""
        sleutel = "/%s/%s" % (scherm, naam)
        s = self.wacht(lambda s: any(k.endswith(sleutel) for k in s.get("knoppen", {})),
                       "the button %s of %s is shown" % (naam, scherm), tijd)
        return next(v for k, v in s["knoppen"].items() if k.endswith(sleutel))

    def db(self, pad, sql, *args):
        """Rows of a query on a database file, read as another program reads it."""
        self._laat_lopen()
        verbinding = sqlite3.connect("file:%s?mode=ro" % pad, uri=True, timeout=30)
        try:
            return verbinding.execute(sql, args).fetchall()
        finally:
            verbinding.close()

    def schermafdruk(self, naam):
        self._laat_lopen()
        g = self.wortel.get_geometry()
        beeld = self.wortel.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        pad = os.path.join(self.schermen, naam + ".png")
        os.makedirs(self.schermen, exist_ok=True)
        _png(pad, g.width, g.height, beeld.data)
        return pad

    def faal(self, tekst):
        self.mislukt = True
        pad = ""
        try:
            pad = self.schermafdruk("mislukt-" + "".join(c if c.isalnum() else "-" for c in self._stap))
        except Exception as e:  # the screen may be gone with the program
            pad = "(no screenshot: %s)" % e
        raise Mislukt("%s, at step '%s'. Screenshot: %s" % (tekst, self._stap, pad))

    # -- typing ------------------------------------------------------------------------

    def _keycode(self, keysym):
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            raise Mislukt("no key gives keysym %#x" % keysym)
        shift = self.d.keycode_to_keysym(code, 0) != keysym
        return code, shift

    def _zend(self, soort, detail, pauze):
        xtest.fake_input(self.d, soort, detail)
        self.d.sync()
        if soort in (X.KeyPress, X.ButtonPress):
            self.verzonden += 1
        elif soort in (X.KeyRelease, X.ButtonRelease):
            self.losgelaten += 1
        if pauze:
            time.sleep(pauze)

    def _toets(self, naam):
        """One key, with modifiers written before it: 'alt+w', 'shift+Tab', 'Return', 'a'."""
        delen = naam.split("+") if len(naam) > 1 else [naam]
        mods = []
        for m in delen[:-1]:
            m = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}[m.lower()]
            mods.append(self._keycode(XK.string_to_keysym(m))[0])
        hoofd = delen[-1]
        keysym = XK.string_to_keysym(hoofd) if len(hoofd) > 1 else ord(hoofd)
        if not keysym:
            raise Mislukt("unknown key %s" % hoofd)
        code, shift = self._keycode(keysym)
        if shift:
            mods.append(self._keycode(XK.XK_Shift_L)[0])
        return mods, code

    def _houd_stil(self):
        """Starved form: the program stops before the first key the flow types, and stays
        stopped while the flow types on, until the flow looks at the screen again."""
        if self.honger and not self.stil and self.proces and self.proces.poll() is None:
            os.kill(self.proces.pid, signal.SIGSTOP)
            self.stil = True

    def kijk(self):
        """The flow looks at the screen (a read of its own, not through the program's report):
        in the starved form the program goes on."""
        self._laat_lopen()

    def _laat_lopen(self):
        """The program goes on once the window system has taken every key typed."""
        if self.stil:
            self.d.sync()
            self.stil = False
            os.kill(self.proces.pid, signal.SIGCONT)

    def toetsen(self, *namen, pauze=SNEL):
        """Presses and releases each key in turn, `pauze` seconds between events."""
        self._houd_stil()
        for naam in namen:
            mods, code = self._toets(naam)
            for m in mods:
                self._zend(X.KeyPress, m, pauze)
            self._zend(X.KeyPress, code, pauze)
            self._zend(X.KeyRelease, code, pauze)
            for m in reversed(mods):
                self._zend(X.KeyRelease, m, pauze)

    def typ(self, tekst, pauze=SNEL):
        self.toetsen(*[c for c in tekst], pauze=pauze)

    def klik(self, x, y, knop=1, pauze=SNEL):
        self._houd_stil()
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()
        self._zend(X.ButtonPress, knop, pauze)
        self._zend(X.ButtonRelease, knop, pauze)

    def hoofdvenster(self):
        """The X window of the program's main window: the window manager's client of the
        program's process that is no other window's transient."""
        lijst = self.wortel.get_full_property(self.d.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        for nummer in (lijst.value if lijst else []):
            w = self.d.create_resource_object("window", nummer)
            pid = w.get_full_property(self.d.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
            if pid and pid.value[0] == self.proces.pid and not w.get_wm_transient_for():
                return nummer
        self.faal("the program's main window is not among the window manager's windows")

    def klik_midden(self, plaats, knop=1, pauze=SNEL):
        x, y, b, h = plaats
        self.klik(x + b // 2, y + h // 2, knop, pauze)

    def sluit_venster(self, hoofdvenster=False):
        """The window manager's close of the window in front, as its close button does; with
        `hoofdvenster`, of the program's main window."""
        if hoofdvenster:
            venster = self.hoofdvenster()
        else:
            actief = self.wortel.get_full_property(self.d.intern_atom("_NET_ACTIVE_WINDOW"),
                                                   X.AnyPropertyType)
            if not actief or not actief.value[0]:
                self.faal("no window is active to close")
            venster = actief.value[0]
        bericht = xevent.ClientMessage(
            window=self.d.create_resource_object("window", venster),
            client_type=self.d.intern_atom("_NET_CLOSE_WINDOW"),
            data=(32, [int(time.time()) & 0xFFFFFFFF, 2, 0, 0, 0]))
        self._houd_stil()
        self.wortel.send_event(bericht, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()
