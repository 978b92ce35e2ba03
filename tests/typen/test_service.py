"""A service month's first steps in ZEPT2010, typed through the window system as a fast user
types: a new customer with its invoicing list and e-mail, a machine with its kind list and
serial number, a service visit with its mechanic list and the plan weeks it asks for, an
agenda message with its staff list, and a mail to the customer through an SMTP server of
the test's own. Each pick from a list is made by Enter with the next text typed at once
behind it; each step reads back the rows it stored."""

import datetime
import os
import shutil
import sqlite3
import tempfile
import time
import unittest

from aiosmtpd.controller import Controller

import xtoetsen
from postbus import Postbus, vrije_poort

# The master data the lists offer, put into the new service database before the first key:
# invoicing codes, mechanics, office staff and machine kinds.
STAMGEGEVENS = [
    "INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (1, 'Contant'), (2, 'Maandelijks'), "
    "(3, 'Per bezoek')",
    "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
    "(1, 'Jan Bos', 'JB', '0611111111'), (2, 'Piet Vos', 'PV', '0622222222')",
    "INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'Anna de Wit', 'AW'), (2, 'Kees Smit', 'KS')",
    "INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES "
    "('001.0000', 'Ontharder', 'Aqua', 'AQ-200'), ('002.0000', 'Filter', 'Puro', 'PF-7'), "
    "('003.0000', 'Osmose', 'Puro', 'RO-5')",
]


class ServiceMaand(unittest.TestCase):

    def setUp(self):
        self.map = tempfile.mkdtemp(prefix="tkr-typen-service-")
        # A failed step keeps the folder with its screenshot.
        self.addCleanup(lambda: None if os.environ.get("TKR_TYPEN_BEWAAR") or getattr(self, "p", None)
                        and self.p.mislukt else shutil.rmtree(self.map, ignore_errors=True))
        self.postbus = Postbus()
        self.smtp = Controller(self.postbus, hostname="127.0.0.1", port=vrije_poort())
        self.smtp.start()
        self.addCleanup(self.smtp.stop)
        # The mail client's stored settings: the server and the sender, as an earlier send
        # left them.
        os.makedirs(os.path.join(self.map, "instellingen", "telkaro"))
        with open(os.path.join(self.map, "instellingen", "telkaro", "Zendrix.ini"), "w") as f:
            f.write("[Settings]\nPersistentSettings=-1\nRemoteHost=127.0.0.1\nRemotePort=%d\n"
                    "From=planning@zeptaris.nl\nFromDisplayName=Zeptaris Planning\n"
                    "ConnectTimeout=20\nMessageTimeout=20\nConnectRetry=1\n" % self.smtp.port)
        self.p = xtoetsen.Programma("ZEPT2010", map=self.map)
        self.addCleanup(self.p.stop)
        self.db = os.path.join(self.p.thuis, "ZeptDatabase", "Zept.db")
        self.p.wacht(lambda s: os.path.exists(self.db), "the service database is made")
        verbinding = sqlite3.connect(self.db, timeout=30)
        with verbinding:
            for sql in STAMGEGEVENS:
                verbinding.execute(sql)
        verbinding.close()

    # -- reading back -------------------------------------------------------------------

    def rij(self, sql, *args):
        rijen = self.p.db(self.db, sql, *args)
        self.assertEqual(len(rijen), 1, "%s: %s" % (self.p.stap, rijen))
        return rijen[0]

    def thuis(self):
        """Waits until the screens over the home screen have gone and it has the focus."""
        return self.p.scherm_met_focus("frmServicePlanning", "MSHFlexGrid1")

    # -- the flow -----------------------------------------------------------------------

    def test_een_klant_met_machine_bezoek_agenda_en_mail(self):
        p = self.p
        jaar = datetime.date.today().year % 100
        self.thuis()

        p.stap = "new customer: the card from the Relaties pop-up"
        p.toetsen("r", "Down", "Down", "Return")
        self.p.scherm_met_focus("frmKlantIVW", "MaskEdBox1_0")
        p.stap = "new customer: Facturatie picked by Enter, every later field typed ahead"
        p.toetsen("Return")  # the proposed number
        for tekst in ("Bakkerij Jansen", "Dorpsstraat 1", "1234 AB", "Ede", "Gelderland"):
            p.typ(tekst)
            p.toetsen("Return")
        p.toetsen("Return")  # Land, set by the province
        p.typ("0318123456")
        p.toetsen("Return", "Return")  # on past the second number, into the invoicing list
        # The list drops open, Enter picks, the next Enter takes the pick and moves on.
        p.toetsen("Down", "Return", "Return")
        for tekst in ("Henk Jansen", "Inkoop", "0612345678", "", "info@jansen.nl", "www.jansen.nl"):
            p.typ(tekst)
            p.toetsen("Return")
        # The invoice address (copied), the bank, giro and VAT numbers stay as they are.
        p.toetsen("Return", "Return", "Return", "Return", "Return")
        p.typ("12345678")  # KvKNummer
        p.toetsen("Return")
        p.typ("Op rekening")  # BetalingsWijze
        p.toetsen("Return", "Return")
        p.typ("Horeca")  # Branche, then on past the machine count
        p.toetsen("Return")
        p.typ("achterom")
        p.toetsen("Tab", "Return", "Return")
        self.thuis()
        klant = self.rij("SELECT Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field10, "
                         "Field11, Field12, Field13, Field15, Field16, Field17, Field22, Field23, Field25, "
                         "Field26, Field32 FROM Klanten")
        self.assertEqual(klant, ("10.001", "Bakkerij Jansen", "Dorpsstraat 1", "1234 AB", "Ede", "Gelderland",
                                 "NEDERLAND", "0318123456", "Contant", "Henk Jansen", "Inkoop", "0612345678",
                                 "info@jansen.nl", "www.jansen.nl", "Dorpsstraat 1", "12345678", "Op rekening",
                                 "Horeca", "achterom", "0"))

        p.stap = "machine: the kind picked by Enter, the serial number typed right behind it"
        p.toetsen("i")
        self.p.scherm_met_focus("frmMachineIVW", "Combo1")
        p.toetsen("Down", "Down", "Return")
        p.typ("SNX")
        p.toetsen("Return")
        p.typ("Kelder")
        p.toetsen("Return")
        p.typ("Aqua BV")
        # Esc to Afsluiten, back to the mode button, and its two presses.
        p.toetsen("Escape", "shift+Tab", "Return", "Return")
        self.thuis()
        self.assertEqual(self.rij("SELECT Field1, Field2, Field3, Field4, Field5, Field6 FROM Machine"),
                         ("002.0000", "10.001", "1", "SNX", "KELDER", "AQUA BV"))
        self.assertEqual(self.rij("SELECT Field32 FROM Klanten"), ("1",))

        p.stap = "service visit: the mechanic picked by Enter, Servicebeurt set behind it"
        p.toetsen("s")
        self.p.scherm_met_focus("frmServiceIVW", "Combo1")
        p.toetsen("Down", "Return")
        p.toetsen("Return")  # SB, and on to Storing
        for _ in range(7):
            p.toetsen("Down")
        p.typ("filter vervangen")
        p.toetsen("Return")
        p.typ("F-101")
        p.toetsen("Return", "Return", "Return")
        p.stap = "service visit: the plan weeks a service visit asks for"
        self.p.scherm_met_focus("frmPlanWeek", "Text1_0")
        p.typ("12%02d" % jaar)
        p.toetsen("Return")
        p.typ("38%02d" % jaar)
        p.toetsen("Return", "Return")
        self.thuis()
        vandaag = datetime.date.today()
        self.assertEqual(
            self.rij("SELECT Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field14, Field15 "
                     "FROM ServHis"),
            ("002.0000", "10.001", "1", vandaag.isoformat(), "JB", "SB", "", "", "filter vervangen", "F-101"))
        self.assertEqual(self.rij("SELECT Field27, Field28 FROM Klanten"),
                         ("12-%02d 38-%02d" % (jaar, jaar), vandaag.strftime("%d-%m-%Y")))
        self.assertEqual(self.rij("SELECT Field18 FROM Machine"), (vandaag.strftime("%d-%m-%Y"),))

        p.stap = "agenda: the staff member picked by Enter after the limit date"
        p.toetsen("a")
        self.p.scherm_met_focus("frmAgendaInvoer", "MaskEdBox1")
        p.typ("1501%04d" % (vandaag.year + 1))
        p.toetsen("Return", "Down", "Return")
        # The pick leaves the message to be begun: the focus is on InVoeren.
        self.p.scherm_met_focus("frmAgendaInvoer", "Command1_0")
        p.stap = "agenda: the message typed, then stored by the two presses"
        p.typ("Bel voor afspraak")
        p.toetsen("Tab", "Return", "Return")
        self.p.scherm_met_focus("frmAgendaNew", "tbFgEdit1")
        self.assertEqual(
            self.rij("SELECT DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, Plaats, Bericht "
                     "FROM Agenda"),
            (vandaag.strftime("%d-%m-%Y"), "15-01-%04d" % (vandaag.year + 1), "AW", "10.001", "Bakkerij Jansen",
             "Ede", "bel voor afspraak"))
        p.toetsen("Escape")
        self.thuis()

        p.stap = "mail: Klant Mailen to the customer's e-mail address"
        p.toetsen("m")
        self.p.scherm_met_focus("frmSendMail", "txtServer")
        for _ in range(8):
            p.toetsen("Tab")
        p.typ("Onderhoud filter")
        p.toetsen("Tab")
        p.typ("Beste Henk, de servicebeurt is gedaan.")
        p.toetsen("Tab", "Tab", "Tab", "Return")  # Verstuur
        # The send's end is told in a box of its own: the user reads it before the next key.
        p.wacht(lambda s: s.get("modaal") and s.get("venster") == s.get("modaal"),
                "the box that tells the send's end is in front")
        einde = time.monotonic() + 30
        while not self.postbus.ontvangen() and time.monotonic() < einde:
            time.sleep(0.02)
        berichten = self.postbus.ontvangen()
        self.assertEqual(len(berichten), 1, p.stand())
        afzender, ontvangers, bericht = berichten[0]
        self.assertEqual((afzender, ontvangers), ("planning@zeptaris.nl", ["info@jansen.nl"]))
        self.assertIn('To: "Henk Jansen" <info@jansen.nl>', bericht)
        self.assertIn("Subject: Onderhoud filter", bericht)
        self.assertEqual(bericht.split("\r\n\r\n", 1)[1].strip(), "Beste Henk, de servicebeurt is gedaan.")
        p.toetsen("Return")  # "Send Successful!"
        p.vraag_weg()
        p.toetsen("Escape")
        self.thuis()


if __name__ == "__main__":
    unittest.main()
