"""TKR2010's lists that drop down, through the window system: the journal card's lists and
the booking line's pick lists, each picked by Enter, by the mouse, and closed by Esc (the
card's lists also by the mouse after a click on the arrow), with the next text typed at once
behind the pick. Once a key was pressed in a list of the card a pick waits for the Enter that
confirms it; a click in a list no key was pressed in confirms at once. The next text must
land in the box or cell after the list, and what is stored must be what was picked and
typed. ZEPT2010's lists are in test_keuzelijsten_zept.

The program has no date list: its only date box (the home screen's day) takes no focus
and drops nothing down."""

import os
import shutil
import unittest

import xtoetsen

ENTER, MUIS, KLIK, ESC = "Enter", "muis", "klik", "Esc"

# The card shows a journal without a bank format as this, and stores what it shows.
GEEN = "GEEN FORMAAT"
IBAN = "NL20RABO0300012345"

programma = None


def setUpModule():
    """DEMO as the program makes it at its first start, kept to start each row on."""
    global programma
    p = xtoetsen.Programma("TKR2010")
    p.demo = os.path.join(p.thuis, "Database", "DEMO", "DEMO.db")
    p.proces.terminate()
    p.proces.wait(30)
    p.schoon = p.demo + ".schoon"
    shutil.copyfile(p.demo, p.schoon)
    programma = p


def tearDownModule():
    programma.stop()


class OpDemo(unittest.TestCase):

    def setUp(self):
        self.p = programma
        self.db = programma.demo

    def lees(self, sql, *args):
        return self.p.db(self.db, sql, *args)

    def begin(self, dagboek):
        """DEMO as it was made, the program started on it, and the journal list open on the
        journal that many rows down from the first."""
        p = self.p
        if p.loopt():
            p.proces.terminate()
            p.proces.wait(30)
        shutil.copyfile(p.schoon, self.db)
        for rest in ("-wal", "-shm"):
            if os.path.exists(self.db + rest):
                os.remove(self.db + rest)
        p.start()
        p.toetsen("b")
        p.rust()
        p.toetsen(*["Down"] * dagboek)

    def open_lijst(self, wijze):
        """Opens the list that has the focus: by F4, or (KLIK) by a click on its arrow."""
        p = self.p
        if wijze == KLIK:
            x, y, b, h = p.rust()["focusPlaats"]
            p.klik(x + b - 8, y + h // 2)
        else:
            p.toetsen("F4")

    def klik_regel(self, regels):
        """Clicks the item `regels` below the current one in the list that is open."""
        p = self.p
        s = p.wacht(lambda s: s.get("popupRegel"), "the list is open")
        x, y, b, h = s["popupRegel"]
        # The item's rect may reach past a narrow list: click near its left end.
        p.klik(x + min(b // 2, 10), y + h * regels + h // 2)
        p.wacht(lambda s: not s.get("popup"), "the list has closed on the click")

    def blijft_in(self, vak, scherm, waarom):
        """The focus is (still) on `vak` of `scherm`, with no list open."""
        self.p.wacht(lambda s: not s.get("popup"), "the list has closed")
        # A focus moved on a key's release may follow the report of its reading.
        s = self.p.focus_op(vak, tijd=8)
        self.assertIn(scherm, s["focus"], waarom)
        return s


class KaartLijst:
    """One list of the journal card of BANK: the Enters from the counter-account that reach
    it, the item picked (`stappen` below the one BANK has), the keys that follow the
    confirmed pick (or the kept value after Esc) up to the store, and the stored row
    (TEGENREKEN, DB_SOORT, DB_DOC_NR, BANKFORMAT, BANK_REKEN)."""

    def __init__(self, naam, index, stappen, volgende, verwacht):
        self.naam = naam
        self.vak = "Combo1_%d" % index
        self.naar = ("Return",) * index
        self.stappen = stappen
        self.volgende = volgende
        self.verwacht = verwacht


def op_bank(*stukken):
    """Keys, and texts as 1-tuples."""
    return stukken


def tot_opslaan_normaal(*stukken):
    """From the confirmed box on through an N journal's card: what is given, the bank
    account typed and stored by Enter."""
    return stukken + ((IBAN,), "Return")


KAART = (
    # The list opens on "0 Geen Tegenrekening"; the next item is the ledger's first account.
    # Behind it Enter keeps the kind (N) and the numbering, and the account is typed in.
    KaartLijst("TegenRekening", 0, 1,
               lambda esc: tot_opslaan_normaal("Return", "Return", "Return"),
               lambda t, esc: (1020 if esc else t.lees("SELECT REKEN FROM TABELR ORDER BY REKEN LIMIT 1")[0][0],
                               "N", "N", GEEN, IBAN)),
    # N = Normaal; the next is V = Verkoop, a journal with no bank format: behind it the
    # numbering typed as J, and Enter goes on to Wijzigen. Kept at N, the card goes on
    # through the bank format and the account left empty.
    KaartLijst("Soort Dagboek", 1, 1,
               lambda esc: (("J",), "Return", "Return", "Return", "Return") if esc else (("J",), "Return", "Return"),
               lambda t, esc: (1020, "N" if esc else "V", "J", GEEN, "")),
    # J above N.
    KaartLijst("Gebruik doc.nr.", 2, -1,
               lambda esc: tot_opslaan_normaal("Return"),
               lambda t, esc: (1020, "N", "N" if esc else "J", GEEN, IBAN)),
    # Four below GEEN FORMAAT; behind it the bank account.
    KaartLijst("Bank-Formaat", 3, 4,
               lambda esc: tot_opslaan_normaal(),
               lambda t, esc: (1020, "N", "N", GEEN if esc else "RABOBANK MT940", IBAN)),
)


class DagboekKaart(OpDemo):
    """The journal card of BANK, each row on the DEMO administration as it was made."""

    def rij(self):
        return self.lees("SELECT TEGENREKEN, DB_SOORT, DB_DOC_NR, BANKFORMAT, BANK_REKEN FROM TABELC "
                         "WHERE boek = 'BANK'")[0]

    def test_lijsten(self):
        for lijst in KAART:
            for wijze in (ENTER, MUIS, KLIK, ESC):
                with self.subTest(lijst=lijst.naam, wijze=wijze):
                    p = self.p
                    p.stap = "%s (%s): the journal card of BANK" % (lijst.naam, wijze)
                    self.begin(3)
                    p.toetsen("alt+w", "Return")
                    p.focus_op("Combo1_0")
                    p.toetsen(*lijst.naar)
                    p.focus_op(lijst.vak)
                    p.stap = "%s (%s): the pick" % (lijst.naam, wijze)
                    self.open_lijst(wijze)
                    if wijze in (MUIS, KLIK):
                        self.klik_regel(lijst.stappen)
                    else:
                        p.toetsen(*["Down" if lijst.stappen > 0 else "Up"] * abs(lijst.stappen))
                        p.toetsen("Escape" if wijze == ESC else "Return")
                    if wijze == ESC:
                        self.blijft_in(lijst.vak, "frmDagBoek", "Esc closed more than the list")
                    elif wijze != KLIK:
                        # A key was pressed in the list: the pick waits for its confirming Enter.
                        self.blijft_in(lijst.vak, "frmDagBoek", "the pick moved on before its confirming Enter")
                    if wijze != KLIK:
                        p.toetsen("Return")
                    p.stap = "%s (%s): the next text typed behind the pick, and the store" % (lijst.naam, wijze)
                    for stuk in lijst.volgende(wijze == ESC):
                        if isinstance(stuk, tuple):
                            p.typ(stuk[0])
                        else:
                            p.toetsen(stuk)
                    p.wacht(lambda s: "frmDagBoekenNew" in s.get("focus", ""), "the card has closed on its store")
                    self.assertEqual(self.rij(), lijst.verwacht(self, wijze == ESC))


class Boekingsregel(OpDemo):
    """A line of the KAS booking screen: the account picked from the ledger list that Down
    opens in the account cell, or the VAT code from the code cell's list. The ledger list
    picks by Enter (the mouse selects, Enter picks) and moves on to the document number at
    once; the code's list waits for the Enter that confirms its pick."""

    GROOTBOEK, BTW = "ledger list", "VAT code list"

    def regels(self):
        return self.lees("SELECT REKEN, FAKTUUR, KOSTPLAATS, BEDRAG, BTW_CODE, BTW_BEDRAG, OMSCHRIJV "
                         "FROM TABELB ORDER BY REGEL")

    def rekening(self, wijze):
        """The account of the line: by the ledger list, or typed after Esc closed it."""
        p = self.p
        p.toetsen("Down")
        p.wacht(lambda s: "frmGrootboekenNew" in s.get("focus", ""), "the ledger list has the keys")
        if wijze == ENTER:
            # 4300 is the nineteenth account.
            p.toetsen(*["Down"] * 18, "Return")
            return self.lees("SELECT REKEN FROM TABELR ORDER BY REKEN LIMIT 1 OFFSET 18")[0][0]
        if wijze == MUIS:
            # Where the list shows its first row once it stands.
            x, y, b, h = p.rust()["focusPlaats"]
            p.klik(x + b // 2, y + h + h // 2)
            p.toetsen("Return")
            return self.lees("SELECT REKEN FROM TABELR ORDER BY REKEN LIMIT 1 OFFSET 1")[0][0]
        p.toetsen("Down", "Down", "Escape")
        self.blijft_in("tbFgEdit1", "frmBalans1New", "Esc in the ledger list did not go back to the line")
        self.assertEqual(p.rust()["focusPlaats"][0], self.rekening_x, "the account cell lost the focus")
        p.typ("4300")
        p.toetsen("Return")
        return 4300

    def btw_code(self, wijze):
        """The VAT code: picked from its list and confirmed, or kept at 0 after Esc."""
        p = self.p
        p.toetsen("Down")
        p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"),
                "the VAT code's list has dropped down")
        # The list opens on code 0; code 3 (high VAT to claim back) is the fourth.
        if wijze == MUIS:
            self.klik_regel(3)
            p.toetsen("Return")
        else:
            p.toetsen("Down", "Down", "Down", "Escape" if wijze == ESC else "Return")
        # The pick stays in the code; the next Enter confirms it.
        p.toetsen("Return")
        return 0 if wijze == ESC else 3

    def test_pick_lists(self):
        for lijst, wijzen in ((self.GROOTBOEK, (ENTER, MUIS, ESC)), (self.BTW, (ENTER, MUIS))):
            for wijze in wijzen:
                with self.subTest(lijst=lijst, wijze=wijze):
                    p = self.p
                    p.stap = "%s (%s): the booking screen of KAS, a new line" % (lijst, wijze)
                    self.begin(5)
                    p.toetsen("Return")
                    p.wacht(lambda s: "frmBalans1New" in s.get("focus", ""), "the booking screen of KAS is open")
                    p.toetsen("Return")
                    self.rekening_x = p.focus_op("tbFgEdit1")["focusPlaats"][0]
                    p.stap = "%s (%s): the account, the document number typed right behind" % (lijst, wijze)
                    if lijst == self.GROOTBOEK:
                        rekening = self.rekening(wijze)
                    else:
                        rekening = 4300
                        p.typ("4300")
                        p.toetsen("Return")
                    p.typ("1")
                    p.toetsen("Return", "Return")  # the cost centre left at 0
                    p.typ("15032026")
                    p.toetsen("Return")
                    p.typ("121")
                    p.toetsen("Return")
                    p.stap = "%s (%s): the VAT code, the description typed right behind" % (lijst, wijze)
                    if lijst == self.BTW:
                        code = self.btw_code(wijze)
                    else:
                        code = 3
                        p.typ("3")
                        p.toetsen("Return")
                    # Past the VAT amount, the description, the line closed.
                    p.toetsen("Return")
                    p.typ("Papier")
                    p.toetsen("Return")
                    p.rust()
                    bedrag, btw = (10000, 2100) if code == 3 else (12100, 0)
                    self.assertEqual(self.regels(), [(rekening, 1, 0, bedrag, code, btw, "Papier")])


if __name__ == "__main__":
    unittest.main()
