"""TKR2010's lists that drop down, through the window system: the journal card's lists picked
by Enter, by the mouse after a key, by the mouse after a click on the arrow, and closed by
Esc, with the next text typed at once behind the pick. Once a key was pressed in such a list
a pick waits for the Enter that confirms it; a click in a list no key was pressed in confirms
at once. The next text must land in the box after the list, and what is stored must be what
was picked and typed. ZEPT2010's lists are in test_keuzelijsten_zept."""

import os
import shutil
import unittest

import xtoetsen

ENTER, MUIS, KLIK, ESC = "Enter", "muis", "klik", "Esc"


class DagboekKaart(unittest.TestCase):
    """The journal card of BANK, each row on the DEMO administration as it was made."""

    @classmethod
    def setUpClass(cls):
        p = xtoetsen.Programma("TKR2010")
        cls.map = os.path.join(p.thuis, "Database", "DEMO")
        cls.db = os.path.join(cls.map, "DEMO.db")
        p.proces.terminate()
        p.proces.wait(30)
        cls.schoon = cls.db + ".schoon"
        shutil.copyfile(cls.db, cls.schoon)
        cls.p = p

    @classmethod
    def tearDownClass(cls):
        cls.p.stop()

    def begin(self):
        """DEMO as it was made, the program started on it, and the card of BANK open on
        its first list."""
        p = self.p
        if p.loopt():
            p.proces.terminate()
            p.proces.wait(30)
        shutil.copyfile(self.schoon, self.db)
        for rest in ("-wal", "-shm"):
            if os.path.exists(self.db + rest):
                os.remove(self.db + rest)
        p.start()
        p.stap = "the journal card of BANK"
        p.toetsen("b")
        p.rust()
        p.toetsen("Down", "Down", "Down", "alt+w", "Return")
        p.focus_op("Combo1_0")

    # The card shows a journal without a bank format as this, and stores what it shows.
    GEEN = "GEEN FORMAAT"

    def rij(self):
        return self.p.db(self.db, "SELECT TEGENREKEN, DB_SOORT, BANKFORMAT, BANK_REKEN FROM TABELC "
                                  "WHERE boek = 'BANK'")[0]

    def kies(self, wijze, stappen, open_toets="F4"):
        """Opens the list with the focus and picks the item `stappen` below the current one
        that way; Esc closes it instead."""
        p = self.p
        if wijze == KLIK:
            x, y, b, h = p.rust()["focusPlaats"]
            p.klik(x + b - 8, y + h // 2)
        else:
            p.toetsen(open_toets)
        if wijze in (MUIS, KLIK):
            s = p.wacht(lambda s: s.get("popupRegel"), "the list is open")
            x, y, b, h = s["popupRegel"]
            p.klik(x + b // 2, y + h * stappen + h // 2)
            p.wacht(lambda s: not s.get("popup"), "the list has closed on the click")
            return
        p.toetsen(*["Down"] * stappen)
        p.toetsen("Escape" if wijze == ESC else "Return")

    def na_esc(self, vak):
        p = self.p
        p.wacht(lambda s: not s.get("popup"), "the list has closed")
        s = p.focus_op(vak)
        self.assertIn("frmDagBoek", s["focus"], "Esc closed the card, not only the list")

    def opslaan(self):
        p = self.p
        p.wacht(lambda s: "frmDagBoekenNew" in s.get("focus", ""), "the card has closed on its store")

    def test_bank_format(self):
        """Bank-Formaat, four below the one BANK has; behind it the bank account."""
        for wijze in (ENTER, MUIS, KLIK, ESC):
            with self.subTest(wijze=wijze):
                self.begin()
                p = self.p
                voor = self.rij()
                p.toetsen("Return", "Return", "Return")
                p.focus_op("Combo1_3")
                p.stap = "Bank-Formaat (%s), the account typed right behind it" % wijze
                self.kies(wijze, 4)
                if wijze == ESC:
                    self.na_esc("Combo1_3")
                # Once a key was pressed in the list the Enter behind the pick confirms it.
                if wijze != KLIK:
                    p.toetsen("Return")
                p.typ("NL20RABO0300012345")
                p.toetsen("Return")
                self.opslaan()
                formaat = (voor[2] or self.GEEN) if wijze == ESC else "RABOBANK MT940"
                self.assertEqual(self.rij()[2:], (formaat, "NL20RABO0300012345"))

    def test_counter_account_and_kind(self):
        """The counter-account, one below BANK's; behind it Enter keeps the kind and moves on
        to the numbering, and the account is typed two boxes on."""
        for wijze in (ENTER, MUIS, KLIK, ESC):
            with self.subTest(wijze=wijze):
                self.begin()
                p = self.p
                voor = self.rij()
                p.stap = "TegenRekening (%s), the kind typed right behind it" % wijze
                self.kies(wijze, 1)
                if wijze == ESC:
                    self.na_esc("Combo1_0")
                if wijze != KLIK:
                    p.toetsen("Return")
                p.toetsen("Return")
                p.focus_op("Combo1_2", tijd=8)
                p.stap = "on to the store"
                p.toetsen("Return", "Return")
                p.focus_op("Text1_7")
                p.typ("NL20RABO0300012345")
                p.toetsen("Return")
                self.opslaan()
                na = self.rij()
                if wijze == ESC:
                    self.assertEqual(na[0], voor[0])
                else:
                    self.assertNotEqual(na[0], voor[0], "the counter-account picked is not stored")
                self.assertEqual(na[1:], (voor[1], voor[2] or self.GEEN, "NL20RABO0300012345"))


if __name__ == "__main__":
    unittest.main()
