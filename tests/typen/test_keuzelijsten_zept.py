"""ZEPT2010's lists that drop down, through the window system: each list picked by Enter, by
the mouse after opening it by key, by the mouse after opening it by a click on its arrow, and
closed by Esc, with the next text typed at once behind the pick. The next text must land in
the box after the list, and what is stored must be what was picked and typed."""

import os
import sqlite3
import unittest

import xtoetsen

ENTER, MUIS, KLIK, ESC = "Enter", "muis", "klik", "Esc"
# Opened by a click on its arrow, picked by the arrows and Enter: keys in the list as after ↓.
KLIK_PIJLEN = "klik, pijlen"
# Opened by a click on its arrow, an arrow pressed, an item clicked: a click as after ↓.
KLIK_PIJL_MUIS = "klik, pijl, muis"
WIJZEN = (ENTER, MUIS, KLIK, KLIK_PIJLEN, KLIK_PIJL_MUIS, ESC)


def pijl(plaats):
    """The middle of a combo box's arrow, at its right end."""
    x, y, b, h = plaats
    return x + b - 8, y + h // 2


class Lijst:
    """One list of one card: how the card opens with the focus on the list, which keys
    confirm a pick made each way, what is typed behind it, where that leaves the focus,
    how the card is stored, and the stored row."""

    naam = ""
    vak = "Combo1"
    # The card keeps what was picked for the rest of the program's run: each row starts it.
    vers = False
    keuze = 1  # the item picked: the second; the list opens on the first
    # Keys that confirm a pick made that way, before the next text.
    bevestig = {ENTER: (), MUIS: (), KLIK: ()}
    volgende = ()  # the next text: keys and texts, typed at once behind the pick
    focus_na = ""  # where the next text leaves the focus

    def __init__(self, test):
        self.t = test
        self.p = test.p

    def toets_of_tekst(self, stukken):
        for s in stukken:
            if isinstance(s, tuple):
                self.p.typ(s[0])
            else:
                self.p.toetsen(s)


class Machine(Lijst):
    """The machine card's type list: `i`, ↓ opens it; a pick takes the type and moves to
    Serienummer."""
    naam = "machine card, type list"
    volgende = (("SNX",),)
    focus_na = "Text1_3"

    def open(self):
        self.t.kies_klant()
        self.p.toetsen("i")
        self.p.focus_op("Combo1")

    def bewaar(self):
        p = self.p
        # On through the rows to the plan week, then the button, pressed twice.
        p.toetsen(*["Return"] * 20)
        p.toetsen("Tab")
        p.focus_op("Command1_0")
        p.toetsen("Return")
        p.rust()
        p.toetsen("Return")
        self.t.wacht_db(lambda: self.t.rijen("SELECT COUNT(*) FROM Machine")[0][0] > self.voor,
                        "the machine is stored")
        p.focus_op("MSHFlexGrid1")

    def begin(self):
        self.voor = self.t.rijen("SELECT COUNT(*) FROM Machine")[0][0]

    def opgeslagen(self):
        return self.t.rijen("SELECT Field1, Field4, Field5 FROM Machine ORDER BY ID DESC LIMIT 1")

    def verwacht(self, esc):
        # Article 2 is type T2; after Esc the list keeps the type it showed: T1.
        return [("1" if esc else "2", "SNX", "")]

    # After Esc the list still shows T1; Enter takes it.
    na_esc = ("Return",)


class Monteur(Lijst):
    """The service entry's Monteur list: `s`, ↓ opens it; a pick moves to Servicebeurt.
    Behind it: ↓ to Storing, Enter marks it ST and moves to Levering, ↓ on to the remarks
    and the invoice number."""
    naam = "service entry, Monteur list"
    # A second visit of the day takes the mechanic of the first without the list.
    vers = True
    volgende = ("Down", "Return", "Down", "Down", "Down", "Down", "Down", "Down",
                ("Opm",), "Return", ("N12",), "Return")
    focus_na = "Command1_0"

    def open(self):
        self.t.kies_klant()
        self.p.toetsen("s")
        self.p.focus_op("Combo1")

    def begin(self):
        self.voor = self.t.rijen("SELECT COUNT(*) FROM ServHis")[0][0]

    def bewaar(self):
        p = self.p
        p.toetsen("Return")
        p.rust()
        p.toetsen("Return")
        self.t.wacht_db(lambda: self.t.rijen("SELECT COUNT(*) FROM ServHis")[0][0] > self.voor,
                        "the visit is stored")
        p.focus_op("MSHFlexGrid1")

    def opgeslagen(self):
        return self.t.rijen("SELECT Field5, Field6, Field7, Field8, Field14, Field15 FROM ServHis "
                            "ORDER BY ID DESC LIMIT 1")

    def verwacht(self, esc):
        return [("PP", "", "ST", "", "Opm", "N12")]

    # After Esc the list is picked again by Enter.
    na_esc = ("Down", "Down", "Return")


class Agenda(Lijst):
    """The agenda card's staff list behind the date: date ⏎, ↓ opens it; a pick moves to
    InVoeren, whose Enter asks for the message and puts the focus in Bericht."""
    naam = "agenda card, staff list behind the date"
    bevestig = {ENTER: (), MUIS: ("Return",), KLIK: ()}
    volgende = ("Return", ("hallo",))
    focus_na = "Text1_7"

    def open(self):
        self.t.kies_klant()
        self.p.toetsen("a")
        self.p.focus_op("MaskEdBox1")
        self.p.typ("20122026")
        self.p.toetsen("Return")
        self.p.focus_op("Combo1")

    def begin(self):
        self.voor = self.t.rijen("SELECT COUNT(*) FROM Agenda")[0][0]

    def bewaar(self):
        p = self.p
        p.toetsen("Tab")
        p.focus_op("Command1_0")
        p.toetsen("Return")
        p.rust()
        p.toetsen("Return")
        self.t.wacht_db(lambda: self.t.rijen("SELECT COUNT(*) FROM Agenda")[0][0] > self.voor,
                        "the agenda message is stored")
        # The agenda's list opens after the store; Esc closes it.
        p.focus_op("tbFgEdit1")
        p.toetsen("Escape")
        p.focus_op("MSHFlexGrid1")

    def opgeslagen(self):
        return self.t.rijen("SELECT DatumLimiet, MedeWerker, lower(Bericht) FROM Agenda "
                            "ORDER BY ID DESC LIMIT 1")

    def verwacht(self, esc):
        return [("20-12-2026", "LK", "hallo")]

    na_esc = ("Down", "Down", "Return")


class Facturatie(Lijst):
    """The new-customer card's Facturatie list: ↓ opens it; after a key in the list a pick
    waits for Enter, a pick by the mouse in a list opened by a click confirms at once; then
    the focus is in ContactPersoon, four rows above Email."""
    naam = "new-customer card, Facturatie list"
    bevestig = {ENTER: ("Return",), MUIS: ("Return",), KLIK: ()}
    focus_na = "Text1_14"
    teller = 0

    def open(self):
        p = self.p
        Facturatie.teller += 1
        self.klant = "Klant F%d" % Facturatie.teller
        # With no customer shown `r` opens the Relaties menu.
        p.toetsen("Escape", "r", "Down", "Down", "Return")
        p.focus_op("MaskEdBox1_0")
        p.toetsen("Return")
        p.typ(self.klant)
        p.toetsen(*["Return"] * 8)
        p.focus_op("Combo1")
        self.volgende = (("Contact",), "Return", "Return", "Return", "Return", ("mail@f.nl",))

    def begin(self):
        pass

    def bewaar(self):
        p = self.p
        p.toetsen(*["Return"] * 12)
        p.toetsen("Tab")
        p.focus_op("Command1_0")
        p.toetsen("Return")
        p.rust()
        p.toetsen("Return")
        self.t.wacht_db(lambda: self.opgeslagen(), "the customer is stored")
        p.focus_op("MSHFlexGrid1")

    def opgeslagen(self):
        return self.t.rijen("SELECT Field10, Field11, Field15, Field16 FROM Klanten WHERE Field2 = ?",
                            self.klant)

    def verwacht(self, esc):
        return [("Maand", "Contact", "mail@f.nl", "")]

    na_esc = ("Down", "Down", "Return", "Return")


class Rapport(Lijst):
    """The service report entry's FacturatieVorm list, the last of its four: `r` opens the
    entry on the date; the mechanic, status and reason are picked from their lists by ↓ and
    Enter. A pick stores the form at once and moves to the first quantity; after a key in the
    list it waits for Enter, a click in a list its arrow opened with no key confirms at once.
    Behind it a quantity and Enter move on to the second quantity."""
    naam = "service report entry, FacturatieVorm list"
    vak = "Combo1_3"
    bevestig = {ENTER: ("Return",), MUIS: ("Return",), KLIK: ()}
    volgende = (("2",), "Return")
    focus_na = "Text1_6"

    def open(self):
        p = self.p
        self.t.kies_klant()
        p.toetsen("r")
        p.focus_op("MaskEdBox1")
        p.typ("05032026")
        p.toetsen("Return")
        for lijst in range(3):
            p.focus_op("Combo1_%d" % lijst)
            p.toetsen("Down", "Return", "Return")
        p.focus_op(self.vak)

    def begin(self):
        # The form the last row stored is no proof of this row's pick.
        self.t.schrijf("UPDATE Rapport SET Field3 = '' WHERE Field1 = '5'")

    def bewaar(self):
        self.t.wacht_db(lambda: self.opgeslagen() != [("",)], "the invoicing form is stored")

    def opgeslagen(self):
        return self.t.rijen("SELECT Field3 FROM Rapport WHERE Field1 = '5'")

    def verwacht(self, esc):
        return [("Maand",)]

    # After Esc the list is picked again by ↓ and Enter, and the pick confirmed.
    na_esc = ("Down", "Down", "Return", "Return")


class ZeptKeuzelijsten(unittest.TestCase):
    """One program for the table; each row starts from the home screen, and a row that
    leaves the program elsewhere has it started again."""

    @classmethod
    def setUpClass(cls):
        p = xtoetsen.Programma("ZEPT2010")
        cls.db = os.path.join(p.thuis, "ZeptDatabase", "Zept.db")
        p.proces.terminate()
        p.proces.wait(30)
        cls.vul(cls.db)
        p.start()
        cls.p = p

    @classmethod
    def tearDownClass(cls):
        cls.p.stop()

    @staticmethod
    def vul(pad):
        """Invoicing codes, machine types, mechanics, office staff, report statuses, and customer 10.001 with
        one machine."""
        c = sqlite3.connect(pad)
        c.executemany("INSERT INTO Factuur VALUES (?, ?)", [(1, "Contant"), (2, "Maand"), (3, "Kwartaal")])
        c.executemany("INSERT INTO Articles VALUES (?, ?, ?, ?)",
                      [("1", "Ontharder", "Merk", "T1"), ("2", "Waterfilter", "Merk", "T2"),
                       ("3", "Zuiveraar", "Merk", "T3")])
        c.executemany("INSERT INTO Monteur VALUES (?, ?, ?, ?)",
                      [(1, "Jan Jansen", "JJ", "0611"), (2, "Piet Pieters", "PP", "0622")])
        c.executemany("INSERT INTO KantoorMW VALUES (?, ?, ?)", [(1, "Kees Kantoor", "KK"), (2, "Lies Kantoor", "LK")])
        c.executemany("INSERT INTO Status VALUES (?, ?)", [(1, "Garantie"), (2, "Regulier")])
        velden = [""] * 33
        velden[0], velden[1], velden[6], velden[31] = "10.001", "Klant Een", "NEDERLAND", "1"
        velden[14] = "klant@een.nl"
        c.execute("INSERT INTO Klanten (%s, Field34) VALUES (%s, 0)"
                  % (", ".join("Field%d" % i for i in range(1, 34)), ", ".join("?" * 33)), velden)
        c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10) "
                  "VALUES ('1', '10.001', '1', 'SN1', '__-__-____', '__-__-____')")
        c.commit()
        c.close()

    def rijen(self, sql, *args):
        return self.p.db(self.db, sql, *args)

    def schrijf(self, sql):
        c = sqlite3.connect(self.db, timeout=30)
        c.execute(sql)
        c.commit()
        c.close()

    def wacht_db(self, voorwaarde, omschrijving):
        self.p.wacht(lambda s: voorwaarde(), omschrijving)

    def thuis(self, vers=False):
        """The home screen in front with nothing over it, or the program started again."""
        s = self.p.rust()
        if not vers and ("frmServicePlanning" in s.get("focus", "") and not s.get("popup") and not s.get("modaal")
                and s.get("vensters") == [" Zeptaris  2010"]):
            return
        self.p.proces.terminate()
        self.p.proces.wait(30)
        self.p.start()

    def kies_klant(self):
        """Customer 10.001 with its machine, picked from the customer list."""
        p = self.p
        p.toetsen("Escape", "r", "Down", "Return")
        p.focus_op("tbFgEdit1")
        p.toetsen("Return")
        p.focus_op("MSHFlexGrid1")

    def kies(self, lijst, wijze):
        """Opens the list and picks its item `lijst.keuze` that way; Esc closes it instead."""
        p = self.p
        if wijze in (KLIK, KLIK_PIJLEN, KLIK_PIJL_MUIS):
            p.stap = "%s: the list opened by a click on its arrow" % lijst.naam
            p.klik(*pijl(p.rust()["focusPlaats"]))
            # The user looks at the list that opened, then types on without looking.
            p.wacht(lambda s: s.get("popupRegel"), "the list is open")
        else:
            p.stap = "%s: the list opened by ↓" % lijst.naam
            p.toetsen("Down")
        if wijze in (MUIS, KLIK, KLIK_PIJL_MUIS):
            s = p.wacht(lambda s: s.get("popupRegel"), "the list is open")
            # The place of the item the list opened on, before an arrow moves from it.
            x, y, b, h = s["popupRegel"]
            if wijze == KLIK_PIJL_MUIS:
                p.toetsen("Down")
            p.stap = "%s: item %d clicked" % (lijst.naam, lijst.keuze)
            p.klik(x + b // 2, y + h * lijst.keuze + h // 2)
            p.wacht(lambda s: not s.get("popup"), "the list has closed on the click")
            return
        p.toetsen(*["Down"] * lijst.keuze)
        p.toetsen("Escape" if wijze == ESC else "Return")

    def test_lijsten(self):
        for soort in (Machine, Monteur, Agenda, Facturatie, Rapport):
            for wijze in WIJZEN:
                with self.subTest(lijst=soort.naam, wijze=wijze):
                    self.thuis(soort.vers)
                    lijst = soort(self)
                    p = self.p
                    p.stap = "%s (%s): the card" % (lijst.naam, wijze)
                    lijst.open()
                    lijst.begin()
                    scherm = p.rust()["focus"].split("/")[-2]
                    self.kies(lijst, wijze)
                    if wijze == ESC:
                        p.stap = "%s: Esc in the open list" % lijst.naam
                        s = p.wacht(lambda s: not s.get("popup"), "the list has closed")
                        s = p.focus_op(lijst.vak)
                        self.assertIn(scherm, s["focus"], "Esc closed the card, not only the list")
                        p.toetsen(*lijst.na_esc)
                    else:
                        # After a key in the list a pick is made as after ↓.
                        bevestig = {KLIK_PIJLEN: ENTER, KLIK_PIJL_MUIS: MUIS}.get(wijze, wijze)
                        p.toetsen(*lijst.bevestig[bevestig])
                    p.stap = "%s (%s): the next text typed behind the pick" % (lijst.naam, wijze)
                    lijst.toets_of_tekst(lijst.volgende)
                    # A focus moved on a key's release may follow the report of its
                    # reading: a short wait, then the place is what it is.
                    p.focus_op(lijst.focus_na, tijd=8)
                    p.stap = "%s (%s): stored" % (lijst.naam, wijze)
                    lijst.bewaar()
                    self.assertEqual(lijst.opgeslagen(), lijst.verwacht(wijze == ESC))

    def test_esc_in_the_mail_forms_priority_list_closes_the_list_only(self):
        p = self.p
        self.thuis()
        self.kies_klant()
        p.stap = "Klant Mailen, Begin typed in Bericht"
        p.toetsen("m")
        p.focus_op("txtServer")
        for doel in ("txtMsg", "cboPriority"):
            for _ in range(20):
                if p.focus().split("/")[-1] == doel:
                    break
                p.toetsen("Tab")
            p.focus_op(doel)
            if doel == "txtMsg":
                p.typ("Begin")
        p.stap = "the priority list dropped down, Esc"
        p.toetsen("alt+Down")
        p.wacht(lambda s: s.get("popupRegel"), "the priority list is open")
        p.toetsen("Escape")
        p.wacht(lambda s: not s.get("popup"), "the list has closed")
        s = p.focus_op("cboPriority")
        self.assertIn("frmSendMail", s["focus"], "Esc closed the mail form, not only the list")


if __name__ == "__main__":
    unittest.main()
