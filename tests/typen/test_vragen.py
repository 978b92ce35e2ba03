"""Questions answered by their letter with keys typed right behind the key that asks them,
through the window system: the letter answers the question once it stands, and the keys
after it go where the focus is after the answer."""

import os
import sqlite3
import time
import unittest

from Xlib import X, display

import xtoetsen


def klembord(tijd=10):
    """The text on the clipboard, asked of its owner as another program asks it."""
    d = display.Display()
    try:
        venster = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        eigenschap = d.intern_atom("TKR_KLEMBORD")
        venster.convert_selection(d.intern_atom("CLIPBOARD"), d.intern_atom("UTF8_STRING"), eigenschap,
                                  X.CurrentTime)
        d.flush()
        einde = time.monotonic() + tijd
        while time.monotonic() < einde:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.SelectionNotify:
                    if e.property == X.NONE:
                        return None
                    waarde = venster.get_full_property(eigenschap, X.AnyPropertyType)
                    return waarde.value.decode("utf-8") if waarde else ""
            time.sleep(0.01)
        return None
    finally:
        d.close()


class ZeptVragen(unittest.TestCase):

    def setUp(self):
        self.p = xtoetsen.Programma("ZEPT2010")

    def tearDown(self):
        self.p.stop()

    def eindigt_goed(self, tijd=60):
        """Waits until the program has ended, with exit status 0 and no handler broken off."""
        p = self.p
        einde = time.monotonic() + tijd
        while p.loopt() and time.monotonic() < einde:
            time.sleep(0.02)
        if p.loopt():
            p.faal("the program still runs; it reports %s" % p.stand())
        p.log.flush()
        with open(p.log.name, "rb") as f:
            uitvoer = f.read().decode("utf-8", "replace")
        for teken in ("Een handeling is afgebroken", "AddressSanitizer", "runtime error:"):
            if teken in uitvoer:
                p.faal("the program's output says: %s" % uitvoer[uitvoer.index(teken):][:400])
        if p.proces.returncode != 0:
            p.faal("the program ended with exit status %s" % p.proces.returncode)

    def test_f4_and_j_typed_behind_it_end_the_program(self):
        p = self.p
        p.stap = "F4 with j right behind it"
        p.toetsen("F4", "j")
        self.eindigt_goed()

    def test_the_answered_box_goes_at_once_and_a_close_behind_it_is_heard(self):
        p = self.p
        p.stap = "F4, the question"
        p.toetsen("F4")
        p.wacht(lambda s: s.get("modaal"), "the question shows")
        p.stap = "n: the box goes at its answer"
        p.toetsen("n")
        s = p.vraag_weg()
        self.assertTrue(s["focus"].endswith("MSHFlexGrid1"), s)
        p.stap = "F4 again, n and the window's close right behind it: the close ends the program"
        p.toetsen("F4")
        p.wacht(lambda s: s.get("modaal"), "the question shows")
        p.toetsen("n")
        p.sluit_venster(hoofdvenster=True)
        self.eindigt_goed()

    def test_a_click_takes_the_keys_back_from_another_program(self):
        """A user who went to another program while a question stands, clicks the box or the
        window under it, and types the answer right behind the click."""
        p = self.p
        for waar in ("the box", "the main window"):
            with self.subTest(waar=waar):
                p.stap = "F4, the question (%s)" % waar
                p.toetsen("F4")
                p.wacht(lambda s: s.get("modaal"), "the question shows")
                p.stap = "another program takes the keys (%s)" % waar
                anders = p.wortel.create_window(1300, 800, 200, 100, 0, X.CopyFromParent)
                anders.map()
                p.d.sync()
                # The user goes there: the keys are with it once the window manager has done
                # with its new window (read from the X server).
                einde = time.monotonic() + 30
                while p.d.get_input_focus().focus.id != anders.id and time.monotonic() < einde:
                    if anders.get_attributes().map_state == X.IsViewable:
                        anders.set_input_focus(X.RevertToParent, X.CurrentTime)
                    p.d.sync()
                    time.sleep(0.05)
                self.assertEqual(p.d.get_input_focus().focus.id, anders.id)
                p.stap = "a click on %s, n right behind it" % waar
                lijst = p.wortel.get_full_property(p.d.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
                hoofd = p.hoofdvenster()
                if waar == "the box":
                    venster = next(p.d.create_resource_object("window", n) for n in lijst.value
                                   if n != hoofd and p.d.create_resource_object("window", n).get_wm_transient_for())
                    plek = p.wortel.translate_coords(venster, 15, 15)
                else:
                    plek = p.wortel.translate_coords(p.d.create_resource_object("window", hoofd), 30, 700)
                p.klik(plek.x, plek.y)
                # The window manager moves the keys on the click, in its own time; the user
                # types once they have come (read from the X server, not from the program).
                einde = time.monotonic() + 30
                while p.d.get_input_focus().focus.id == anders.id and time.monotonic() < einde:
                    time.sleep(0.01)
                self.assertNotEqual(p.d.get_input_focus().focus.id, anders.id,
                                    "the click left the keys with the other program")
                p.toetsen("n")
                s = p.vraag_weg()
                self.assertTrue(s["focus"].endswith("MSHFlexGrid1"), s)
                anders.destroy()
                p.d.sync()

    def test_a_question_opened_by_a_menu_entry_takes_the_keys_typed_behind_it(self):
        p = self.p
        # Customer 10.001 with an e-mail address, for Klant Mailen.
        db = os.path.join(p.thuis, "ZeptDatabase", "Zept.db")
        p.proces.terminate()
        p.proces.wait(30)
        c = sqlite3.connect(db)
        velden = [""] * 33
        velden[0], velden[1], velden[6], velden[14] = "10.001", "Klant Een", "NEDERLAND", "klant@een.nl"
        c.execute("INSERT INTO Klanten (%s, Field34) VALUES (%s, 0)"
                  % (", ".join("Field%d" % i for i in range(1, 34)), ", ".join("?" * 33)), velden)
        c.commit()
        c.close()
        p.start()
        p.stap = "customer 10.001 picked from the list"
        p.toetsen("r", "Down", "Return")
        p.focus_op("tbFgEdit1")
        p.toetsen("Return")
        p.focus_op("MSHFlexGrid1")
        p.stap = "Klant Mailen"
        p.toetsen("m")
        p.focus_op("txtServer")
        p.stap = "a click in Bericht"
        for _ in range(15):
            if p.focus().split("/")[-1] == "txtMsg":
                break
            p.toetsen("Tab")
        plaats = p.focus_op("txtMsg")["focusPlaats"]
        p.klik_midden(plaats)
        p.typ("Begin")
        p.stap = "Alt, Down, Enter (Programma, Afsluiten), n, x y z in one burst"
        p.toetsen("Alt_L", "Down", "Return", "n", "x", "y", "z")
        s = p.focus_op("txtMsg", tijd=30)
        self.assertEqual(s["modaal"], "", "the question still stands")
        self.assertIn("frmSendMail", s["focus"])
        p.stap = "Bericht read back by the clipboard"
        p.toetsen("ctrl+a", "ctrl+c")
        p.rust()
        self.assertEqual(klembord(), "Beginxyz")


# The line a debtor's new information text starts with.
EERSTE_REGEL = "voer hier uw tekst in"


class TkrVragen(unittest.TestCase):
    """TKR2010's question over a typed information text: Nee keeps the text, and what is typed
    behind the answer, a moment later or in the same burst, lands in the text; a close of the
    main window right behind an answer asks again."""

    def setUp(self):
        self.p = xtoetsen.Programma("TKR2010")
        self.addCleanup(self.p.stop)
        self.p.wacht(lambda s: s.get("focus", "").endswith("frmBoekhouding") and not s.get("popup"),
                     "the home screen has the keys")

    def tekst(self):
        """The information text, read back by the clipboard."""
        p = self.p
        p.focus_op("Text1")
        p.toetsen("ctrl+a", "ctrl+c")
        p.rust()
        tekst = klembord()
        p.toetsen("ctrl+End")
        return tekst

    def vraag(self):
        p = self.p
        p.toetsen("Escape")
        return p.wacht(lambda s: s.get("modaal"), "Esc over the typed text asks")

    def test_nee_keeps_the_text_and_the_keys_behind_it_land_there(self):
        p = self.p
        p.stap = "a new debtor's card stored, Info Tekst J"
        p.toetsen("r")
        p.rust()
        p.toetsen("d", "v")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        p.toetsen("Insert", "Return", "Return")
        p.focus_op("Text1_1")
        p.typ("Jansen")
        p.toetsen("alt+i", "Return")  # stored by its button Invoeren
        p.focus_op("Command1_0")  # Afsluiten has the focus once the card is stored
        p.toetsen("Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmDebiteurenNew/tbFgEdit1"),
                "the debtors' list has the keys again")
        p.toetsen("alt+w", "Return")  # the card again, to change
        p.wacht(lambda s: "/frmDebiteur/" in s.get("focus", ""), "the card is open")
        for _ in range(10):
            if p.focus().endswith("Text1_42"):
                break
            p.toetsen("shift+Tab")
        p.focus_op("Text1_42")
        p.toetsen("ctrl+a")
        p.typ("J")
        p.toetsen("Return")  # makes the text; Enter on the field again opens it
        p.focus_op("Command1_1")
        p.toetsen("shift+Tab", "shift+Tab")
        p.focus_op("Text1_42")
        p.toetsen("Return")
        p.wacht(lambda s: "frmInfoTekstScherm" in s.get("focus", ""), "the information text is open")
        p.stap = "a line typed, Esc, n x y in one burst"
        p.toetsen("ctrl+End")
        p.typ("Regel")
        self.vraag()
        p.toetsen("n", "x", "y")
        s = p.vraag_weg()
        self.assertIn("frmInfoTekstScherm", s["focus"])
        self.assertEqual(self.tekst(), EERSTE_REGEL + "Regelxy")
        p.stap = "Esc, n, and j a moment later: the j is text"
        self.vraag()
        p.toetsen("n")
        time.sleep(0.6)
        p.toetsen("j")
        p.vraag_weg()
        self.assertEqual(self.tekst(), EERSTE_REGEL + "Regelxyj")
        p.stap = "Esc, n and the main window's close right behind it: the close asks, Ja ends"
        self.vraag()
        p.toetsen("n")
        p.sluit_venster(hoofdvenster=True)
        p.rust()
        p.wacht(lambda s: s.get("modaal"), "the close asks about the typed text")
        p.toetsen("j")
        ZeptVragen.eindigt_goed(self)


if __name__ == "__main__":
    unittest.main()
