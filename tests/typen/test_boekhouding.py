"""A quarter of bookkeeping typed into TKR2010 through the window system, from the fresh
administration the program makes at its first start: the bank journal set up on its card
with its lists, bookings typed on the booking screen with its pick lists. Each step reads
back what it stored and checks the ledger's totals against sums over the stored lines."""

import os
import unittest

import xtoetsen


def tekst(rijen):
    return "\n".join(repr(r) for r in rijen)


class Boekhouding(unittest.TestCase):
    """One program run; the steps follow each other as a bookkeeper's morning does."""

    @classmethod
    def setUpClass(cls):
        cls.p = xtoetsen.Programma("TKR2010")
        cls.db = os.path.join(cls.p.thuis, "Database", "DEMO", "DEMO.db")

    @classmethod
    def tearDownClass(cls):
        cls.p.stop()

    def lees(self, sql, *args):
        return self.p.db(self.db, sql, *args)

    def thuis(self):
        """Waits until the home screen has the keys again."""
        self.p.wacht(lambda s: s.get("focus", "").endswith("frmBoekhouding")
                     and not s.get("popup") and not s.get("modaal"), "the home screen has the keys")

    def regels(self):
        return self.lees("SELECT S, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, BTW_CODE, BTW_REK, "
                         "BTW_BEDRAG, OMSCHRIJV FROM TABELB ORDER BY REGEL")

    def controleer_grootboek(self):
        """Every ledger total is what the stored lines give it: the line's amount on its
        account, its VAT on the VAT account, both against the journal's counter-account."""
        eigen = {}
        for reken, tegen, bedrag, btw_rek, btw in self.lees(
                "SELECT REKEN, TEGEN_REKE, BEDRAG, BTW_REK, BTW_BEDRAG FROM TABELB"):
            eigen[reken] = eigen.get(reken, 0) + bedrag
            if btw:
                eigen[btw_rek] = eigen.get(btw_rek, 0) + btw
            if tegen and tegen != reken:
                eigen[tegen] = eigen.get(tegen, 0) - bedrag - btw
        opgeslagen = {int(r): round(b * 100) for r, b in
                      self.lees("SELECT REKEN, BEDRAG FROM TABELR WHERE BEDRAG <> 0")}
        self.assertEqual(opgeslagen, {r: b for r, b in eigen.items() if b})
        return opgeslagen

    def open_btw_lijst(self):
        """Down in the VAT code drops its list; the bookkeeper picks once it shows."""
        self.p.toetsen("Down")
        self.p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"),
                     "the VAT code's list has dropped down")

    def test_1_bank_journal_on_its_card(self):
        p = self.p
        p.stap = "the journal card of BANK"
        p.toetsen("b")
        p.rust()
        p.toetsen("Down", "Down", "Down", "alt+w", "Return")
        p.focus_op("Combo1_0")
        p.stap = "the counter-account picked from its list by Enter, the next Enters typed behind it"
        # The list opens on its first entry ("0 Geen Tegenrekening"); the fifth is 1020 Bank.
        # The Enter that picks confirms nothing: the second Enter moves on to the kind.
        p.toetsen("F4", "Down", "Down", "Down", "Down", "Return", "Return", "Return", "Return")
        p.focus_op("Combo1_3")
        p.stap = "Bank-Formaat picked by Enter, the account typed right behind it"
        p.toetsen("F4", "Down", "Down", "Down", "Down", "Return", "Return")
        p.typ("NL20RABO0300012345")
        p.toetsen("Return")
        p.wacht(lambda s: "frmDagBoekenNew" in s.get("focus", "") and "frmDagBoek/" not in s.get("focus", ""),
                "the card has closed on its store")
        self.assertEqual(
            self.lees("SELECT BOEK, TEGENREKEN, DB_SOORT, DB_DOC_NR, BANK_REKEN, BANKFORMAT "
                      "FROM TABELC WHERE BOEK = 'BANK'"),
            [("BANK", 1020.0, "N", "N", "NL20RABO0300012345", "RABOBANK MT940")])
        p.toetsen("Escape")
        self.thuis()

    def test_2_cash_bookings_with_the_pick_lists(self):
        p = self.p
        p.stap = "the booking screen of KAS"
        p.toetsen("b")
        p.rust()
        # The list stands on the journal chosen last (BANK); KAS is two rows further.
        p.toetsen("Down", "Down", "Return")
        p.wacht(lambda s: "frmBalans1New" in s.get("focus", ""), "the booking screen of KAS is open")
        p.stap = "office costs: the account picked from the ledger list, the VAT code from its list"
        # Enter opens the line; Down in the account opens the ledger list on its first
        # account; 4300 is the nineteenth.
        p.toetsen("Return", "Down")
        p.focus_op("tbFgEdit1")
        p.wacht(lambda s: "frmGrootboekenNew" in s.get("focus", ""), "the ledger list has the keys")
        p.toetsen(*["Down"] * 18, "Return")
        p.typ("1")
        p.toetsen("Return", "Return")  # the document, the cost centre left at 0
        p.typ("15032026")
        p.toetsen("Return")
        p.typ("121")
        p.toetsen("Return")
        # Down in the VAT code drops its list; code 3 (high VAT to claim back) is the fourth.
        # The Enter that picks stays in the code; the next confirms it, the VAT amount is
        # passed and the description typed at once.
        self.open_btw_lijst()
        p.toetsen("Down", "Down", "Down", "Return", "Return", "Return")
        p.typ("Papier")
        p.toetsen("Return")
        p.rust()
        p.stap = "sales in cash: the account typed, the VAT code picked from its list"
        p.toetsen("Return")
        p.typ("8001")
        p.toetsen("Return")
        p.typ("2")
        p.toetsen("Return", "Return")
        p.typ("20032026")
        p.toetsen("Return")
        p.typ("60,50")
        p.toetsen("Return")
        # Code 1 (high VAT to pay) is the second.
        self.open_btw_lijst()
        p.toetsen("Down", "Return", "Return", "Return")
        p.typ("Verkoop kassa")
        p.toetsen("Return")
        p.rust()
        self.assertEqual(tekst(self.regels()), tekst([
            ("KAS", 1, 4300, 1000, "2026-03-15", 10000, 3, 1703, 2100, "Papier"),
            ("KAS", 2, 8001, 1000, "2026-03-20", -5000, 1, 1701, -1050, "Verkoop kassa"),
        ]))
        # The figures known from the flow's own data, and the ledger as the lines give it.
        self.assertEqual(self.controleer_grootboek(),
                         {4300: 10000, 1703: 2100, 8001: -5000, 1701: -1050, 1000: -12100 + 6050})
        p.stap = "the booking screen closed"
        p.toetsen("Escape")
        self.thuis()


if __name__ == "__main__":
    unittest.main()
