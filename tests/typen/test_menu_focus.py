"""A menu of the bar opened by Alt and closed by Esc, Esc, typed through the window system in the
middle of a box's text: the next letter lands where the caret stood, on ZEPT2010's customer
card and on a debtor's card of TKR2010; a box's text selected whole before the bar took the
keys is replaced by what is typed after (an Alt letter, or Alt alone)."""

import os
import shutil
import sqlite3
import tempfile
import unittest

import xtoetsen


def menu_open_en_dicht(p, letter):
    """Alt with a menu's letter, then Esc, Esc: the drop-down part closes, then the bar lets go."""
    p.toetsen("alt+" + letter)
    p.wacht(lambda s: s.get("popup"), "Alt+%s has opened a menu" % letter.upper())
    p.toetsen("Escape", "Escape")
    p.rust()


class MenuFocus(unittest.TestCase):

    def start(self, naam):
        self.map = tempfile.mkdtemp(prefix="tkr-typen-menu-")
        self.addCleanup(lambda: None if os.environ.get("TKR_TYPEN_BEWAAR") or self.p.mislukt
                        else shutil.rmtree(self.map, ignore_errors=True))
        self.p = xtoetsen.Programma(naam, map=self.map)
        self.addCleanup(self.p.stop)
        return self.p

    def klantkaart_op_naam(self):
        """ZEPT2010 with one customer, Klant Een, on its card by Klant Wijzigen, the keys in
        the name's box."""
        p = self.start("ZEPT2010")
        db = os.path.join(p.thuis, "ZeptDatabase", "Zept.db")
        p.wacht(lambda s: os.path.exists(db), "the service database is made")
        verbinding = sqlite3.connect(db, timeout=30)
        with verbinding:
            verbinding.execute("INSERT INTO Klanten (Field1, Field2, Field5, Field32) "
                               "VALUES ('10.001', 'Klant Een', 'Ede', '0')")
        verbinding.close()
        p.focus_op("MSHFlexGrid1")
        p.stap = "the customer chosen in the overview from the Relaties pop-up"
        p.toetsen("r", "Down", "Return")
        p.wacht(lambda s: "frmKlantenNew" in s.get("focus", ""), "the overview is open")
        p.toetsen("Return")
        p.wacht(lambda s: "frmServicePlanning" in s.get("focus", ""), "the home screen shows the customer")
        p.stap = "Klant Wijzigen on the name"
        p.toetsen("e", "Down", "Down", "Down", "Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmKlantIVW/Text1_1"), "the card is on the name")
        return p, db

    @staticmethod
    def sla_kaart_op(p, db):
        """The card stored by the two presses of its mode button; the stored name."""
        p.stap = "the card stored by the two presses of its mode button"
        for _ in range(4):
            if p.focus().endswith("frmKlantIVW/Command1_0"):
                break
            p.toetsen("shift+Tab")
        p.focus_op("Command1_0")
        p.toetsen("Return", "Return")
        p.wacht(lambda s: "frmKlantIVW" not in s.get("focus", ""), "the card has closed")
        return p.db(db, "SELECT Field2 FROM Klanten WHERE Field1 = '10.001'")

    def test_zept_customer_card(self):
        p, db = self.klantkaart_op_naam()
        p.stap = "K, a menu opened by Alt+R and closed, z"
        p.typ("K")
        menu_open_en_dicht(p, "r")
        p.typ("z")
        self.assertEqual(self.sla_kaart_op(p, db), [("KzKlant Een",)])

    def selectie_overtypen(self, naam, weg):
        """The name selected whole by Ctrl+A, the keys away and back by `weg`, then "Nieuw":
        the box comes back with its selection, and the typing replaces it."""
        p, db = self.klantkaart_op_naam()
        p.stap = "Ctrl+A, %s, Nieuw" % naam
        p.toetsen("ctrl+a")
        weg(p)
        p.wacht(lambda s: s.get("focus", "").endswith("frmKlantIVW/Text1_1"), "the keys are back in the name")
        p.typ("Nieuw")
        self.assertEqual(self.sla_kaart_op(p, db), [("Nieuw",)])

    def test_zept_selection_after_alt_letter(self):
        self.selectie_overtypen("Alt+R, Esc, Esc", lambda p: menu_open_en_dicht(p, "r"))

    def test_zept_selection_after_lone_alt(self):
        def alt_esc(p):
            p.toetsen("Alt_L")
            p.wacht(lambda s: s.get("focusSoort") == "QMenuBar", "Alt has given the bar the keys")
            p.toetsen("Escape")
            p.rust()
        self.selectie_overtypen("Alt, Esc", alt_esc)

    def test_tkr_debtor_card(self):
        p = self.start("TKR2010")
        db = os.path.join(p.thuis, "Database", "DEMO", "DEMO.db")
        p.wacht(lambda s: s.get("focus", "").endswith("frmBoekhouding") and not s.get("popup"),
                "the home screen has the keys")
        p.stap = "the debtors' list from the relations menu"
        p.toetsen("r")
        p.rust()
        p.toetsen("d", "v")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        p.stap = "a new card: the number, then the name with a menu opened and closed in it"
        p.toetsen("Insert", "Return", "Return")
        p.typ("Jansen")
        menu_open_en_dicht(p, "f")
        p.typ(" Installatie")
        p.toetsen("Return", "Return")
        p.typ("JANSEN")
        p.toetsen("Return")
        p.typ("Kade 7")
        p.toetsen("Return")
        p.typ("8321")
        menu_open_en_dicht(p, "f")
        p.typ("AB")
        p.toetsen("Return")
        p.typ("Urk")
        p.stap = "the card stored by its button Invoeren"
        p.toetsen("alt+i", "Return")
        p.rust()
        self.assertEqual(self.lees(p, db), [("Jansen Installatie", "Kade 7", "8321AB", "Urk")])

    @staticmethod
    def lees(p, db):
        return p.db(db, "SELECT NAAM, ADRES, PC, PLAATS FROM TABELD")


if __name__ == "__main__":
    unittest.main()
