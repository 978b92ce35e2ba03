"""Lists that drop down, picked by Enter, by the mouse and by Esc through the window system,
with the next text typed at once behind the pick: the next text lands in the next box and
what is stored is what was picked and typed."""

import os
import unittest

import xtoetsen


class DagboekKaart(unittest.TestCase):
    """TKR2010's journal card: Bank-Formaat's list and the bank account behind it."""

    def setUp(self):
        self.p = xtoetsen.Programma("TKR2010")
        self.db = os.path.join(self.p.thuis, "Database", "DEMO", "DEMO.db")

    def tearDown(self):
        self.p.stop()

    def open_bank(self):
        p = self.p
        p.stap = "the journal card of BANK"
        p.toetsen("b")
        p.rust()
        p.toetsen("Down", "Down", "Down", "alt+w", "Return")
        p.focus_op("Combo1_0")
        p.toetsen("Return", "Return", "Return")
        p.focus_op("Combo1_3")

    def rekening(self):
        return self.p.db(self.db, "SELECT Bank_Reken, BANKFORMAT FROM TABELC WHERE boek = 'BANK'")

    def test_bank_format_picked_by_enter_then_account_typed_ahead(self):
        p = self.p
        self.open_bank()
        p.stap = "Bank-Formaat picked by Enter, the account typed right behind it"
        # The Enter that picks confirms nothing: the second Enter moves on to the account.
        p.toetsen("F4", "Down", "Down", "Down", "Down", "Return", "Return")
        p.typ("NL20RABO0300012345")
        p.toetsen("Return")
        p.rust()
        p.wacht(lambda s: "frmDagBoekenNew" in s.get("focus", ""), "the card has closed on its store")
        self.assertEqual(self.rekening(), [("NL20RABO0300012345", "RABOBANK MT940")])


if __name__ == "__main__":
    unittest.main()
