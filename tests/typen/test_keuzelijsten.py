"""TKR2010's lists that drop down, through the window system: the journal card's lists, the
booking line's pick lists, the articles screen's group and VAT code lists, the BTW-Rekening
list of a new debtor's and creditor's card, and the grid lists of the ledger accounts
(Soort, Groep, Rel), the VAT codes (their account), the relation settings (J/N) and the
invoice lines (a free-text line's VAT code). The card's lists are opened by F4, by Alt+Down and by a click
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
import sqlite3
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

    def schrijf(self, sql, *args):
        """The flow's own data put back beside the running program."""
        with sqlite3.connect(self.db, timeout=30) as verbinding:
            verbinding.execute(sql, args)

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

    def typ_stukken(self, stukken):
        """Keys, and texts as 1-tuples, typed without looking."""
        for stuk in stukken:
            if isinstance(stuk, tuple):
                self.p.typ(stuk[0])
            else:
                self.p.toetsen(stuk)

    def kies_in_cel(self, stappen, letter, open_, kies):
        """A grid cell's list opened by `open_` (↓ or PageDown), the item `stappen` below the one
        it opens on picked by the arrows, by `letter` or by a click, and confirmed by Enter; or
        the arrows moved and Esc, which gives the cell back what it held, and the list opened
        again and picked by the arrows. The keys of `letter` typed at once search the list
        as one text."""
        p = self.p
        p.toetsen(open_)
        # The user looks at the list that dropped down, then types on without looking.
        p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"), "the list has dropped down")
        if kies == MUIS:
            self.klik_regel(stappen)
            p.toetsen("Return")
        elif kies == LETTER:
            p.toetsen(*letter, "Return")
        else:
            p.toetsen(*["Down"] * stappen, "Escape" if kies == ESC else "Return")
            if kies == ESC:
                # Esc gave the cell back what it held: the list opens again on it.
                p.toetsen(open_)
                p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("cbFgCombo1"),
                        "the list has dropped down again")
                p.toetsen(*["Down"] * stappen, "Return")
        # The pick stays in the cell; the next Enter confirms it.
        p.toetsen("Return")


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


class RelatieSoort:
    """A relation kind whose new card has the BTW-Rekening list: its letter in the relations
    menu, its list screen and card, the Enters from the name to the list, its table."""

    def __init__(self, naam, letter, lijst, kaart, enters, tabel):
        self.naam = naam
        self.letter = letter
        self.lijst = lijst
        self.kaart = kaart
        self.enters = enters
        self.tabel = tabel


DEBITEUR = RelatieSoort("debtor", "d", "frmDebiteurenNew", "Debiteur", 34, "TABELD")
# A creditor's card has no invoicing fields between the name and the list.
CREDITEUR = RelatieSoort("creditor", "c", "frmCrediteurenNew", "Crediteur", 27, "TABELI")


class RelatieKaarten(OpDemo):
    """The BTW-Rekening list of a new relation's card, reached by Enter from the name. Its
    pick, by the arrows and Enter or by a click on an item, stays in the box until Enter
    confirms it; Esc keeps what the box held, and the list opened again by F4 and picked
    by the arrows shows that Esc kept its place too. Behind the confirmed pick the banker is
    typed, and the card stored by its button Invoeren."""

    def relaties(self, soort):
        self.p.toetsen("r")
        self.p.rust()
        self.p.toetsen(soort.letter, "v")
        self.p.wacht(lambda s: soort.lijst in s.get("focus", ""), "the %ss' list is open" % soort.naam)

    def kaart(self, soort, naam, open_, kies):
        """A new card typed up to its list, the list opened and picked, the banker typed
        behind it and the card stored."""
        p = self.p
        p.toetsen("Insert", "Return", "Return")
        p.typ(naam)
        p.toetsen(*["Return"] * soort.enters)
        p.focus_op("Combo1")
        p.stap = "BTW-Rekening of a %s (%s, %s): the list, the banker typed right behind" % (soort.naam, open_, kies)
        self.open_lijst(open_)
        # The user looks at the list that opened, then types on without looking.
        p.wacht(lambda s: s.get("popupRegel"), "the list is open")
        if kies == MUIS:
            self.klik_regel(1)
        elif kies == ESC:
            p.toetsen("Down", "Escape")
            self.blijft_in("Combo1", soort.kaart, "Esc closed the card, not only the list")
            p.toetsen("F4")
            p.wacht(lambda s: s.get("popupRegel"), "the list is open again")
            p.toetsen("Down", "Return")
        else:
            p.toetsen("Down", "Return")
        p.toetsen("Return")
        p.typ("Rabo")
        p.toetsen("Return")
        p.focus_op("Text1_37", tijd=8)
        p.stap = "BTW-Rekening of a %s (%s, %s): the card stored" % (soort.naam, open_, kies)
        p.toetsen("alt+i", "Return")
        p.rust()

    def rekeningen(self):
        return ["%d" % r[0] for r in self.lees("SELECT BTW_REK FROM TABELW WHERE BTW_REK > 0")]

    def test_btw_rekening_debtor(self):
        for open_, kies in KAART_WIJZEN:
            with self.subTest(open=open_, kies=kies):
                self.p.stap = "BTW-Rekening of a debtor (%s, %s): a new card" % (open_, kies)
                self.begin()
                self.relaties(DEBITEUR)
                self.kaart(DEBITEUR, "Jansen", open_, kies)
                self.assertEqual(self.lees("SELECT NAAM, BTW_REKEN, BANK_NAAM FROM TABELD"),
                                 [("Jansen", self.rekeningen()[1], "Rabo")])

    def test_btw_rekening_creditor(self):
        """Card after card on one start: each stored card's Afsluiten, which has the focus,
        goes back to the list."""
        p = self.p
        p.stap = "BTW-Rekening of a creditor: the creditors' list"
        self.begin()
        self.relaties(CREDITEUR)
        for n, (open_, kies) in enumerate(KAART_WIJZEN):
            with self.subTest(open=open_, kies=kies):
                naam = "Pietersen %d" % n
                self.kaart(CREDITEUR, naam, open_, kies)
                self.assertEqual(self.lees("SELECT BTW_REKEN, BANK_NAAM FROM TABELI WHERE NAAM = ?", naam),
                                 [(self.rekeningen()[1], "Rabo")])
                p.toetsen("Return")
                p.wacht(lambda s: s.get("focus", "").endswith(CREDITEUR.lijst + "/tbFgEdit1"),
                        "the creditors' list has the keys again")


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


def artikelen(p, klik=True):
    """The articles screen from the Facturen pop-up, a new line by a click on Invoeren or by
    its Alt letter, which gives the button the focus, and Enter."""
    p.toetsen("f")
    p.rust()
    # Aanmanen Debiteuren comes first with the same letter.
    p.toetsen("a", "a", "Return")
    p.wacht(lambda s: "frmArtikelenNew" in s.get("focus", ""), "the articles screen is open")
    if klik:
        p.klik_midden(p.knop("frmArtikelenNew", "Command1_1"))
        # The user looks at the new line before typing in it.
        p.rust()
    else:
        p.toetsen("alt+i", "Return")


RASTER = (
    # Groups 0, 1 and 2; the list opens on group 0.
    RasterLijst("articles, group list", "frmArtikelenNew", lambda p: artikelen(p, klik=False), ("9",), 2, "2",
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
                    self.kies_in_cel(lijst.stappen, lijst.letter, open_, kies)
                    for veld in lijst.na:
                        p.typ(veld)
                        p.toetsen("Return")
                    p.stap = "%s (%s, %s): the stored line" % (lijst.naam, open_, kies)
                    p.rust()
                    self.assertEqual(self.lees(lijst.sql), lijst.verwacht)
                    self.assertIn(lijst.scherm, p.rust()["focus"], "the screen closed")



class CelLijst:
    """One pick list of a grid on a screen reached once, its rows typed one after another:
    `voor(n)` the keys and texts (1-tuples) from where the row before left the cursor to the
    list's cell on the flow's n-th row, the item picked (`stappen` below the one the list
    opens on, `letter` the key that begins it), `na(n)` what is typed at once behind the
    confirming Enter up to the store, `sql` with `sleutel(n)` its arguments, and the stored
    rows."""

    def __init__(self, naam, wijzen, voor, stappen, letter, na, sql, sleutel, verwacht, daarna=None):
        self.naam = naam
        self.wijzen = wijzen
        self.voor = voor
        self.stappen = stappen
        self.letter = letter
        self.na = na
        self.sql = sql
        self.sleutel = sleutel
        self.verwacht = verwacht
        # What the flow's own data needs put back before the next row (a pick only one row may hold).
        self.daarna = daarna


RASTER_WIJZEN = (("Down", PIJLEN), ("Down", LETTER), ("Down", MUIS), ("Down", ESC), ("Page_Down", PIJLEN))


def nieuwe_rekening(n):
    """A new ledger account on the row the cursor is on: 4900 + n, up to its Soort."""
    return ("alt+i", "Return", ("%d" % (4900 + n),), "Return", ("Proef %d" % n,), "Return")


REKENING_SQL = "SELECT NAAMREKENI, SOORT, GROEP, SUBADMIN FROM TABELR WHERE REKEN = ?"


def rekening(n):
    return (4900 + n,)

GROOTBOEK = (
    # A Activa, K Kosten, O, P, Q, V; the list opens on A. Behind the kind its group, the
    # totals passed and no relation kind: Enter in the last cell stores the account.
    CelLijst("Soort", RASTER_WIJZEN, nieuwe_rekening, 1, "k",
             lambda n: (("43",), "Return", "Return", "Return", "Return"),
             REKENING_SQL, rekening, lambda n: [("Proef %d" % n, "K", 43, "")]),
    # The groups of kind K: 40 to 49, then 70 Inkopen, the tenth.
    CelLijst("Groep", RASTER_WIJZEN, lambda n: nieuwe_rekening(n) + (("K",), "Return"), 9, "7",
             lambda n: ("Return", "Return", "Return"),
             REKENING_SQL, rekening, lambda n: [("Proef %d" % n, "K", 70, "")]),
    # C, D and S, each held by one account only (C and D are): S, two below C, is given
    # back before the next row.
    CelLijst("Rel", RASTER_WIJZEN,
             lambda n: nieuwe_rekening(n) + (("K",), "Return", ("43",), "Return", "Return", "Return"), 2, "s",
             lambda n: (), REKENING_SQL, rekening, lambda n: [("Proef %d" % n, "K", 43, "S")],
             daarna="UPDATE TABELR SET SUBADMIN = '' WHERE REKEN = ?"),
)


def btw_code(code):
    """The VAT code's row opened by Wijzigen, on to its account: the list of 0 and the VAT
    accounts of the ledger (1701 first) opens on 0."""
    return lambda n: ("Home",) + ("Down",) * (code - 1) + ("alt+w", "Return", "Return", "Return")


BTW_SQL = "SELECT BTW_REK FROM TABELW WHERE BTW_ID = ?"

# The first four codes stay as they are, and an account a code has may not be another's:
# the flow gives the ledger four VAT accounts more (1751 to 1754, in the list behind 1750).
# Behind the confirmed pick Enter passes the percentage and stores the code; code 5 is
# picked twice.
BTW_CODES = tuple(
    CelLijst("code %d" % code, (wijze,), btw_code(code), stappen, "%d" % (1745 + stappen), lambda n: ("Return",),
             BTW_SQL, lambda n, code=code: (code,), lambda n, stappen=stappen: [(1745 + stappen,)])
    for code, stappen, wijze in zip((5, 6, 7, 8, 5), (5, 6, 7, 8, 9), RASTER_WIJZEN))


def voorkeur(rij):
    """The settings' row `rij` from wherever the cursor is, on to its Debiteuren cell."""
    return lambda n: ("Up",) * 12 + ("Down",) * (rij - 1) + ("Return", "Return")


VOORKEUR_WIJZEN = (("Page_Down", PIJLEN), ("Page_Down", LETTER), ("Page_Down", MUIS), ("Page_Down", ESC))

# J and N, the list opening on J; each row's debtors' cell holds J. Rows 3 and 4 are stored
# by Enter in their SubAdmin cell, rows 5 to 10 by Enter in Debiteuren.
VOORKEUREN = tuple(
    CelLijst("row %d" % rij, (wijze,), voorkeur(rij), 1, "n",
             lambda n, rest=rest: rest, "SELECT %s FROM TABELA" % kolom, lambda n: (),
             lambda n: [("N",)])
    for rij, kolom, rest, wijze in ((3, "Deb_aanmaa", ("Return", "Return"), VOORKEUR_WIJZEN[0]),
                                    (5, "Deb_N_AFDR", (), VOORKEUR_WIJZEN[1]),
                                    (7, "Deb_BTW", (), VOORKEUR_WIJZEN[2]),
                                    (8, "Deb_INCLUS", (), VOORKEUR_WIJZEN[3])))


def vrije_regel(n):
    """A free-text line of the invoice (F5 in the empty line): its text, the first revenue
    account from the list that shows behind it, an amount of 100; on to its VAT code, whose
    list holds 0 and the codes with a rate (1 and 2)."""
    return ("F5", ("Regel %d" % n,), "Return", "Return", ("100",), "Return")


FACTUURREGEL = CelLijst(
    "VAT code", RASTER_WIJZEN, vrije_regel, 1, "1", lambda n: (),
    "SELECT BTW_CODE, BEDRAG FROM TABELB WHERE S = 'FAKTUU' AND OMSCHRIJV LIKE 'Regel ' || ? || ' %'",
    lambda n: (n,), lambda n: [(1, -10000)])


class SchermLijsten(OpDemo):
    """The grids' lists of the ledger accounts, the VAT codes, the relation settings and the
    invoice lines, each screen reached once and its rows typed one after another: the list
    opened by ↓ or PageDown in its cell, the item picked by the arrows, by the key it begins
    with or by a click and confirmed by Enter, or the arrows moved and Esc, which gives the
    cell back what it held, and the list opened again and picked by the arrows. What follows
    the pick is typed at once, and each row's store read back."""

    def rijen(self, scherm, lijsten):
        p = self.p
        n = 0
        for lijst in lijsten:
            for open_, kies in lijst.wijzen:
                n += 1
                with self.subTest(scherm=scherm, lijst=lijst.naam, open=open_, kies=kies):
                    p.stap = "%s, %s (%s, %s): on to the list" % (scherm, lijst.naam, open_, kies)
                    self.typ_stukken(lijst.voor(n))
                    p.stap = "%s, %s (%s, %s): the list, the next text typed right behind" % (
                        scherm, lijst.naam, open_, kies)
                    self.kies_in_cel(lijst.stappen, lijst.letter, open_, kies)
                    self.typ_stukken(lijst.na(n))
                    p.stap = "%s, %s (%s, %s): the stored row" % (scherm, lijst.naam, open_, kies)
                    p.rust()
                    args = lijst.sleutel(n)
                    try:
                        self.assertEqual(self.lees(lijst.sql, *args), lijst.verwacht(n))
                    finally:
                        if lijst.daarna:
                            self.schrijf(lijst.daarna, *args)

    def test_ledger_accounts(self):
        p = self.p
        p.stap = "the ledger accounts from the Grootboeken pop-up"
        self.begin()
        p.toetsen("g")
        p.rust()
        # The first of four entries with the same letter.
        p.toetsen("g", "Return")
        p.wacht(lambda s: "frmGrootboekenNew" in s.get("focus", ""), "the ledger accounts are open")
        self.rijen("ledger accounts", GROOTBOEK)

    def test_vat_codes(self):
        p = self.p
        p.stap = "the VAT codes from the BTW pop-up"
        self.begin()
        for reken in range(1751, 1755):
            self.schrijf("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP) VALUES (?, 'BTW proef', 'P', 91)",
                         reken)
        p.toetsen("w")
        p.rust()
        p.toetsen("w")
        p.wacht(lambda s: "frmBTWNew" in s.get("focus", ""), "the VAT codes are open")
        self.rijen("VAT codes", BTW_CODES)

    def test_relation_settings(self):
        p = self.p
        p.stap = "the relation settings from the Instellingen pop-up"
        self.begin()
        p.toetsen("i")
        p.rust()
        p.toetsen("v", "Down", "Return")
        p.wacht(lambda s: "frmDebCreSubAdmNew" in s.get("focus", ""), "the relation settings are open")
        self.rijen("relation settings", VOORKEUREN)

    def test_invoice_lines(self):
        p = self.p
        p.stap = "the invoice lines: a debtor made on its card"
        self.begin()
        p.toetsen("r")
        p.rust()
        p.toetsen("d", "v")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        p.toetsen("Insert", "Return", "Return")
        p.typ("Jansen")
        p.toetsen(*["Return"] * 34)
        p.focus_op("Combo1")
        p.toetsen("alt+i", "Return")
        p.rust()
        # Afsluiten has the focus once the card is stored.
        p.toetsen("Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmDebiteurenNew/tbFgEdit1"), "the debtors' list is back")
        p.toetsen("Escape", "Escape")
        p.wacht(lambda s: s.get("focus", "").endswith("frmBoekhouding") and not s.get("popup"), "home")
        p.stap = "the invoice lines: the invoice journal, the debtor picked, the header typed"
        p.toetsen("b")
        p.rust()
        # FAKTUU is the second journal of the list.
        p.toetsen(*["Up"] * 8, "Down", "Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmFactuurKiezen/Text1_0"), "the invoice header asks its number")
        # The number proposed; Enter in the empty debtor opens the debtors' list.
        p.toetsen("Return", "Return")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        p.toetsen("Return", "Return", "Home")
        p.typ("15022026")
        p.toetsen("Return")
        p.typ("Advies")
        p.toetsen("Return")
        p.wacht(lambda s: "frmFactuurenArtikelenNew" in s.get("focus", ""), "the invoice's lines are open")
        self.rijen("invoice lines", (FACTUURREGEL,))


if __name__ == "__main__":
    unittest.main()
