"""TKR2010's lists that drop down, through the window system: the journal card's lists, the
booking line's pick lists, the articles screen's group and VAT code lists and a new debtor's
BTW-Rekening list. The card's lists are opened by F4, by Alt+Down and by a click
on their arrow, picked by the arrows and Enter or by a click on an item, or left by Esc; the
booking line's VAT code list opens by ↓ or PageDown in its cell and is picked by the arrows,
by a code's digit or by a click, or left by Esc. The user looks at a list that opened and
types the rest without looking: the pick, its confirming Enter and the next text in one go.
Once a key was pressed in a list of the card (also in one its arrow's click opened) a pick
waits for the Enter that confirms it; a click in a list no key was pressed in confirms at
once. Esc gives the box or cell back what it held before the list opened. What is stored
must be what was picked and typed. ZEPT2010's lists are in test_keuzelijsten_zept.

The program has no date list: its only date box (the home screen's day) takes no focus
and drops nothing down."""

import os
import shutil
import unittest

import xtoetsen

ENTER, MUIS, KLIK, ESC = "Enter", "muis", "klik", "Esc"
F4, ALT, PIJLEN, LETTER = "F4", "Alt+Down", "pijlen", "letter"

# How the card's lists are opened and picked: by the arrows and Enter, by a click on an item,
# or left by Esc. A key pressed in the list, also in one its arrow's click opened, makes the
# pick wait for a confirming Enter.
# (KLIK, MUIS) presses no key while a list is open, so it cannot tell a key that lands in the
# wrong window from one that lands right: it checks only that a click confirms at once.
KAART_WIJZEN = ((F4, PIJLEN), (F4, MUIS), (F4, ESC), (ALT, PIJLEN), (KLIK, PIJLEN), (KLIK, MUIS), (KLIK, ESC))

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

    def begin(self, dagboek=None):
        """DEMO as it was made, the program started on it, and the journal list open on the
        journal that many rows down from the first (with no journal: the home screen)."""
        p = self.p
        if p.loopt():
            p.proces.terminate()
            p.proces.wait(30)
        shutil.copyfile(p.schoon, self.db)
        for rest in ("-wal", "-shm"):
            if os.path.exists(self.db + rest):
                os.remove(self.db + rest)
        p.start()
        if dagboek is None:
            p.wacht(lambda s: s.get("focus", "").endswith("frmBoekhouding") and not s.get("popup"),
                    "the home screen has the keys")
            return
        p.toetsen("b")
        p.rust()
        p.toetsen(*["Down"] * dagboek)

    def open_lijst(self, wijze):
        """Opens the list that has the focus: by F4, by Alt+Down, or (KLIK) by a click on its
        arrow."""
        p = self.p
        if wijze == KLIK:
            x, y, b, h = p.rust()["focusPlaats"]
            p.klik(x + b - 8, y + h // 2)
        else:
            p.toetsen("alt+Down" if wijze == ALT else "F4")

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
            for open_, kies in KAART_WIJZEN:
                with self.subTest(lijst=lijst.naam, open=open_, kies=kies):
                    p = self.p
                    p.stap = "%s (%s, %s): the journal card of BANK" % (lijst.naam, open_, kies)
                    self.begin(3)
                    p.toetsen("alt+w", "Return")
                    p.focus_op("Combo1_0")
                    p.toetsen(*lijst.naar)
                    p.focus_op(lijst.vak)
                    p.stap = "%s (%s, %s): the list opened and picked, the next text typed behind" % (
                        lijst.naam, open_, kies)
                    self.open_lijst(open_)
                    # The user looks at the list that opened, then types on without looking.
                    p.wacht(lambda s: s.get("popupRegel"), "the list is open")
                    if kies == MUIS:
                        self.klik_regel(lijst.stappen)
                    else:
                        p.toetsen(*["Down" if lijst.stappen > 0 else "Up"] * abs(lijst.stappen))
                        p.toetsen("Escape" if kies == ESC else "Return")
                    # Only a click in a list no key was pressed in confirms the pick at once;
                    # else the pick (or the value Esc kept) waits for its confirming Enter.
                    if (open_, kies) != (KLIK, MUIS):
                        p.toetsen("Return")
                    for stuk in lijst.volgende(kies == ESC):
                        if isinstance(stuk, tuple):
                            p.typ(stuk[0])
                        else:
                            p.toetsen(stuk)
                    p.stap = "%s (%s, %s): the store" % (lijst.naam, open_, kies)
                    p.wacht(lambda s: "frmDagBoekenNew" in s.get("focus", ""), "the card has closed on its store",
                            tijd=15)
                    self.assertEqual(self.rij(), lijst.verwacht(self, kies == ESC))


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
        """The VAT code: its list opened by ↓ or PageDown in the cell, code 3 picked by the
        arrows, by its digit or by a click, and confirmed; or the arrows moved to code 3 and
        Esc, which gives the cell back the 0 it held before the list opened."""
        p = self.p
        open_, kies = wijze
        p.toetsen(open_)
        # The user looks at the list that dropped down, then types on without looking.
        p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"),
                "the VAT code's list has dropped down")
        # The list opens on code 0; code 3 (high VAT to claim back) is the fourth.
        if kies == MUIS:
            self.klik_regel(3)
            p.toetsen("Return")
        elif kies == LETTER:
            p.toetsen("3", "Return")
        else:
            p.toetsen("Down", "Down", "Down", "Escape" if kies == ESC else "Return")
        # The pick stays in the code; the next Enter confirms it.
        p.toetsen("Return")
        return 0 if kies == ESC else 3

    def test_pick_lists(self):
        btw = (("Down", PIJLEN), ("Down", MUIS), ("Down", LETTER), ("Down", ESC), ("Page_Down", PIJLEN),
               ("Page_Down", ESC))
        for lijst, wijzen in ((self.GROOTBOEK, (ENTER, MUIS, ESC)), (self.BTW, btw)):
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


class DebiteurKaart(OpDemo):
    """The BTW-Rekening list of a new debtor's card, reached by Enter from the name. Its
    pick, by the arrows and Enter or by a click on an item, stays in the box until Enter
    confirms it; Esc keeps what the box held, and the list opened again by F4 and picked
    by the arrows shows that Esc kept its place too. Behind the confirmed pick the banker is
    typed, and the card stored by its button Invoeren."""

    def test_btw_rekening(self):
        rekeningen = ["%d" % r[0] for r in self.lees("SELECT BTW_REK FROM TABELW WHERE BTW_REK > 0")]
        for open_, kies in KAART_WIJZEN:
            with self.subTest(open=open_, kies=kies):
                p = self.p
                p.stap = "BTW-Rekening (%s, %s): a new debtor's card" % (open_, kies)
                self.begin()
                p.toetsen("r")
                p.rust()
                p.toetsen("d", "v")
                p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
                p.toetsen("Insert", "Return", "Return")
                p.typ("Jansen")
                p.toetsen(*["Return"] * 34)
                p.focus_op("Combo1")
                p.stap = "BTW-Rekening (%s, %s): the list, the banker typed right behind" % (open_, kies)
                self.open_lijst(open_)
                # The user looks at the list that opened, then types on without looking.
                p.wacht(lambda s: s.get("popupRegel"), "the list is open")
                if kies == MUIS:
                    self.klik_regel(1)
                elif kies == ESC:
                    p.toetsen("Down", "Escape")
                    self.blijft_in("Combo1", "Debiteur", "Esc closed the card, not only the list")
                    p.toetsen("F4")
                    p.wacht(lambda s: s.get("popupRegel"), "the list is open again")
                    p.toetsen("Down", "Return")
                else:
                    p.toetsen("Down", "Return")
                p.toetsen("Return")
                p.typ("Rabo")
                p.toetsen("Return")
                p.focus_op("Text1_37", tijd=8)
                p.stap = "BTW-Rekening (%s, %s): the card stored" % (open_, kies)
                p.toetsen("alt+i", "Return")
                p.rust()
                self.assertEqual(self.lees("SELECT NAAM, BTW_REKEN, BANK_NAAM FROM TABELD"),
                                 [("Jansen", rekeningen[1], "Rabo")])


class RasterLijst:
    """One pick list of a grid that stores its line: how the screen opens from the home
    screen on a new line, the fields typed before the list's cell (texts, each with Enter),
    the item picked (`stappen` below the one the list opens on, `letter` the key that
    begins it), the fields typed at once behind the confirmed pick, and the stored row."""

    def __init__(self, naam, scherm, open_, voor, stappen, letter, na, sql, verwacht):
        self.naam = naam
        self.scherm = scherm
        self.open = open_
        self.voor = voor
        self.stappen = stappen
        self.letter = letter
        self.na = na
        self.sql = sql
        self.verwacht = verwacht


def artikelen(p):
    """The articles screen from the Facturen pop-up, a new line."""
    p.toetsen("f")
    p.rust()
    # Aanmanen Debiteuren comes first with the same letter.
    p.toetsen("a", "a", "Return")
    p.wacht(lambda s: "frmArtikelenNew" in s.get("focus", ""), "the articles screen is open")
    p.klik_midden(p.knop("frmArtikelenNew", "Command1_1"))
    # The user looks at the new line before typing in it.
    p.rust()


RASTER = (
    # Groups 0, 1 and 2; the list opens on group 0.
    RasterLijst("articles, group list", "frmArtikelenNew", artikelen, ("9",), 2, "2",
                ("BOUT", "Bout", "st", "12,5", "1"),
                "SELECT ART_GROEP, ART_NAAMKO, ART_VRKBTW FROM TABELF WHERE ART_NUMMER = 9",
                [(2, "BOUT", 1)]),
    # Codes 0, 1, 2, 5 and 6; the list opens on code 0. The line is stored on its Enter.
    RasterLijst("articles, VAT code list", "frmArtikelenNew", artikelen, ("9", "1", "BOUT", "Bout", "st", "12,5"),
                2, "2", (),
                "SELECT ART_GROEP, ART_NAAMKO, ART_VRKBTW FROM TABELF WHERE ART_NUMMER = 9",
                [(1, "BOUT", 2)]),
)


class Rasterlijsten(OpDemo):
    """The grids' pick lists that store what is picked: each opened by ↓ or PageDown in its
    cell, the item picked by the arrows, by the key it begins with or by a click, and
    confirmed by Enter; or the arrows moved and Esc, which gives the cell back what it held,
    and the list opened again and picked by the arrows."""

    WIJZEN = (("Down", PIJLEN), ("Down", LETTER), ("Down", MUIS), ("Down", ESC), ("Page_Down", PIJLEN))

    def kies(self, lijst, open_, kies):
        p = self.p
        p.toetsen(open_)
        # The user looks at the list that dropped down, then types on without looking.
        p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"), "the list has dropped down")
        if kies == MUIS:
            self.klik_regel(lijst.stappen)
            p.toetsen("Return")
        elif kies == LETTER:
            p.toetsen(lijst.letter, "Return")
        else:
            p.toetsen(*["Down"] * lijst.stappen, "Escape" if kies == ESC else "Return")
            if kies == ESC:
                # Esc gave the cell back what it held: the list opens again on it.
                p.toetsen("Down")
                p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"),
                        "the list has dropped down again")
                p.toetsen(*["Down"] * lijst.stappen, "Return")
        # The pick stays in the cell; the next Enter confirms it.
        p.toetsen("Return")

    def test_pick_lists(self):
        for lijst in RASTER:
            for open_, kies in self.WIJZEN:
                with self.subTest(lijst=lijst.naam, open=open_, kies=kies):
                    p = self.p
                    p.stap = "%s (%s, %s): the screen, a new line" % (lijst.naam, open_, kies)
                    self.begin()
                    lijst.open(p)
                    for veld in lijst.voor:
                        p.typ(veld)
                        p.toetsen("Return")
                    p.stap = "%s (%s, %s): the list, the next text typed right behind" % (lijst.naam, open_, kies)
                    self.kies(lijst, open_, kies)
                    for veld in lijst.na:
                        p.typ(veld)
                        p.toetsen("Return")
                    p.stap = "%s (%s, %s): the stored line" % (lijst.naam, open_, kies)
                    p.rust()
                    self.assertEqual(self.lees(lijst.sql), lijst.verwacht)
                    self.assertIn(lijst.scherm, p.rust()["focus"], "the screen closed")


if __name__ == "__main__":
    unittest.main()
