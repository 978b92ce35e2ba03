"""The mail forms of ZEPT2010 through the window system, typed and clicked as a user does.

The bulk mail from the Email overview: one customer marked, the form opened by Alt+E and
Enter, subject and text typed, Tab to Send and Send pressed by Enter with more Enters and a
space typed behind it without looking: one mail reaches the test's SMTP server, however soon
the send ends, and no key typed behind the press sends it again.

The single mail form sending to a server of the test's own that takes the connection and
never answers: while the send hangs, each button of the home screen, clicked beside the form
at a user's pace and as a quick click whose press and release come together, says the form
is busy (a red banner) and opens nothing; keys typed on the home screen right behind a click
there open nothing either. The send is ended from the server's side before the next door.

Every server listens on 127.0.0.1 only."""

import os
import shutil
import socket
import sqlite3
import tempfile
import threading
import time
import unittest

from aiosmtpd.controller import Controller
from Xlib import X

import xtoetsen
from postbus import Postbus, vrije_poort

THUIS = "frmServicePlanning"

KLANTEN = (
    "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field15, Field32) VALUES "
    "('10.001', 'Bakkerij Jansen', 'Dorpsstraat 1', '1234 AB', 'Ede', 'Henk Jansen', 'info@jansen.nl', '1'), "
    "('10.002', 'Slagerij Smit', 'Markt 2', '1234 AC', 'Ede', 'Piet Smit', 'info@smit.nl', '0')")
MACHINE = [
    "INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES "
    "('001.0000', 'Ontharder', 'Aqua', 'AQ-200')",
    "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10, Field12) VALUES "
    "('001.0000', '10.001', '1', 'SN1', '01-05-2010', '01-06-2010', 'J')",
]


class StilleServer:
    """Takes every connection and never says a word: a send to it hangs until the test
    closes the connection."""

    def __init__(self):
        self.sok = socket.socket()
        self.sok.bind(("127.0.0.1", 0))
        self.sok.listen(8)
        self.poort = self.sok.getsockname()[1]
        self.verbindingen = []
        self.slot = threading.Lock()
        threading.Thread(target=self._neem, daemon=True).start()

    def _neem(self):
        while True:
            try:
                verbinding, _ = self.sok.accept()
            except OSError:
                return
            with self.slot:
                self.verbindingen.append(verbinding)

    def aantal(self):
        with self.slot:
            return len(self.verbindingen)

    def hang_op(self):
        with self.slot:
            for v in self.verbindingen:
                v.close()

    def stop(self):
        self.hang_op()
        self.sok.close()


class Mail(unittest.TestCase):

    def start(self, poort):
        self.map = tempfile.mkdtemp(prefix="tkr-typen-mail-")
        self.addCleanup(lambda: None if os.environ.get("TKR_TYPEN_BEWAAR") or getattr(self, "p", None)
                        and self.p.mislukt else shutil.rmtree(self.map, ignore_errors=True))
        # The mail client's stored settings, as an earlier send left them, and the customer
        # the home screen showed last.
        telkaro = os.path.join(self.map, "instellingen", "telkaro")
        os.makedirs(telkaro)
        with open(os.path.join(telkaro, "Zendrix.ini"), "w") as f:
            f.write("[Settings]\nPersistentSettings=-1\nRemoteHost=127.0.0.1\nRemotePort=%d\n"
                    "From=planning@zeptaris.nl\nFromDisplayName=Zeptaris Planning\n"
                    "ConnectTimeout=60\nMessageTimeout=60\nConnectRetry=1\n" % poort)
        with open(os.path.join(telkaro, "Morvane.ini"), "w") as f:
            f.write("[Instelling]\nBedrijfsNrZEPT=10.001\n")
        self.p = xtoetsen.Programma("ZEPT2010", map=self.map)
        self.addCleanup(self.p.stop)
        self.db = os.path.join(self.p.thuis, "ZeptDatabase", "Zept.db")
        self.p.wacht(lambda s: os.path.exists(self.db), "the service database is made")
        verbinding = sqlite3.connect(self.db, timeout=30)
        with verbinding:
            for sql in [KLANTEN] + MACHINE:
                verbinding.execute(sql)
        verbinding.close()
        self.p.scherm_met_focus(THUIS, "MSHFlexGrid1")

    def banner_rood(self):
        """Whether the banner at the foot of the main window is red, as a warning is."""
        self.p.kijk()
        g = self.p.wortel.get_geometry()
        beeld = self.p.wortel.get_image(0, g.height - 30, g.width, 30, X.ZPixmap, 0xFFFFFFFF).data
        rood = sum(1 for i in range(0, len(beeld), 4)
                   if beeld[i + 2] > 200 and beeld[i + 1] < 60 and beeld[i] < 60)
        return rood > 2000

    def wacht_op_banner(self, rood, omschrijving, tijd=5):
        einde = time.monotonic() + tijd * float(os.environ.get("TKR_TYPEN_TRAAG", "1"))
        while self.banner_rood() != rood:
            if time.monotonic() > einde:
                self.p.faal("waited in vain until %s; the program reports %s" % (omschrijving, self.p.stand()))
            time.sleep(0.05)

    # -- the bulk mail ------------------------------------------------------------------

    def test_bulk_mail_met_enters_achter_send(self):
        postbus = Postbus()
        smtp = Controller(postbus, hostname="127.0.0.1", port=vrije_poort())
        smtp.start()
        self.addCleanup(smtp.stop)
        self.start(smtp.port)
        p = self.p
        p.stap = "the Email overview from the home screen's Overzichten"
        p.toetsen("o", *["Down"] * 6, "Return")
        self.p.scherm_met_focus("frmOverZichtenNew", "tbFgEdit1")
        p.stap = "the first customer marked"
        p.toetsen("shift+Down")
        # (what is typed behind Send's Enter, the pace, a pause before it in seconds)
        for achter, pauze, wacht in ((("Return", "Return", "space"), xtoetsen.SNEL, 0),
                                     (("Return", "Return", "space"), 0.001, 0),
                                     (("Return",), xtoetsen.SNEL, 0.4)):
            with self.subTest(achter=achter, pauze=pauze, wacht=wacht):
                voor = len(postbus.ontvangen())
                p.stap = "bulk mail: Alt+E and Enter on the list"
                p.toetsen("alt+e", "Return")
                self.p.scherm_met_focus("frmBulkMail", "txtServer")
                p.stap = "bulk mail: subject, text, Tab to Send, Enter and %s behind it" % (achter,)
                p.toetsen(*["Tab"] * 5, pauze=pauze)
                p.typ("Nieuwsbrief", pauze=pauze)
                p.toetsen("Tab", pauze=pauze)
                p.typ("Beste klant", pauze=pauze)
                p.toetsen("Tab", "Tab", "Tab", "Return", pauze=pauze)
                if wacht:
                    time.sleep(wacht)
                p.toetsen(*achter, pauze=pauze)
                try:
                    # Every key read, and Send in use again: no send runs or waits to begin.
                    p.rust()
                    s = p.wacht(lambda s: any(k.endswith("/frmBulkMail/cmdSend") for k in s.get("knoppen", {})),
                                "Send can be pressed again")
                    berichten = postbus.ontvangen()[voor:]
                    self.assertEqual(len(berichten), 1, "%s: %s" % (p.stap, s))
                    afzender, ontvangers, bericht = berichten[0]
                    self.assertEqual((afzender, ontvangers), ("planning@zeptaris.nl",
                                                              ["planning@zeptaris.nl", "info@jansen.nl"]))
                    self.assertIn("Subject: Nieuwsbrief (Message #  1)", bericht)
                    # The focus is where the user left it: with the form, on no control.
                    self.assertEqual(s["focus"].split("/")[-1], "frmBulkMail", s)
                finally:
                    p.stap = "bulk mail: closed by Esc, back on the list"
                    p.toetsen("Escape")
                    self.p.scherm_met_focus("frmOverZichtenNew", "tbFgEdit1")

    # -- the home screen while a mail hangs ----------------------------------------------

    def test_thuisdeuren_terwijl_een_mail_hangt(self):
        server = StilleServer()
        self.addCleanup(server.stop)
        self.start(server.poort)
        p = self.p
        p.stap = "the customer shown, Klant Mailen by its key"
        p.toetsen("z")
        s = self.p.scherm_met_focus(THUIS, "MSHFlexGrid1")
        knoppen = {k.split("/")[-1]: v for k, v in s["knoppen"].items() if "/%s/" % THUIS in k}
        grid = s["focusPlaats"]
        p.toetsen("m")
        self.p.scherm_met_focus("frmSendMail", "txtServer")
        p.toetsen(*["Tab"] * 8)
        p.typ("Onderhoud")
        p.toetsen("Tab")
        p.typ("Een")

        def home_key(letter):
            # A click on the home screen's customer grid and the key right behind it.
            def deur():
                p.klik(grid[0] + 100, grid[1] + 300)
                p.toetsen(letter)
            return deur

        deuren = []
        for naam, opschrift in (("Command2_0", "Klant Bellen"), ("Command2_1", "Klant Mailen"),
                                ("Command2_2", "Rapport Opmaken"), ("Command2_3", "Service Invoeren"),
                                ("Command2_4", "Agenda Invoeren")):
            for snel in (False, True):
                deuren.append(("%s, %s" % (opschrift, "a quick click" if snel else "clicked"), True,
                               lambda naam=naam, snel=snel: p.klik_midden(
                                   knoppen[naam], pauze=0 if snel else xtoetsen.SNEL)))
        for letter in "smar":
            deuren.append(("the key %s on the home screen" % letter, False, home_key(letter)))

        for deur, zegt, open_ in deuren:
            with self.subTest(deur=deur):
                p.stap = "Verstuur clicked, the send hangs: %s" % deur
                verbindingen = server.aantal()
                p.klik_midden(p.knop("frmSendMail", "cmdSend"))
                p.wacht(lambda s: server.aantal() > verbindingen, "the form has connected")
                p.rust()
                try:
                    self.assertFalse(self.banner_rood(), "no warning before the door")
                    open_()
                    if zegt:
                        self.wacht_op_banner(True, "the banner says the form is busy")
                    # Nothing opened: the form is in front with the focus, and nothing asks.
                    p.rust()
                    p.wacht(lambda s: "/frmSendMail/" in s.get("focus", "") and not s.get("modaal"),
                            "the sending form is in front with the focus")
                finally:
                    p.stap = "the send ended by the server: %s" % deur
                    server.hang_op()
                    p.wacht(lambda s: s.get("modaal"), "the box that tells the send failed")
                    p.toetsen("Return")
                    p.wacht(lambda s: not s.get("modaal") and "/frmSendMail/" in s.get("focus", ""),
                            "the box has gone and the form has the focus")
                    self.wacht_op_banner(False, "the busy banner has gone with the send")

if __name__ == "__main__":
    unittest.main()
