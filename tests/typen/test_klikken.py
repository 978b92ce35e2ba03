"""Clicks on the buttons beside a screen's list in ZEPT2010, through the window system: each
button at the place the program reports for it, clicked once the screen waits and clicked
right behind keys typed in the list, before the program has handled them. The button must
act: a click that reached the list instead (it lies left of the buttons) would leave the
focus in the list and the screen open."""

import unittest

import xtoetsen

THUIS = "frmServicePlanning"


class Klikken(unittest.TestCase):

    def setUp(self):
        self.p = xtoetsen.Programma("ZEPT2010")
        self.addCleanup(self.p.stop)
        self.thuis()

    def thuis(self):
        return self.p.scherm_met_focus(THUIS, "MSHFlexGrid1")

    def elk_eenmaal_gelezen(self):
        """Back home, the program has read each press and each release sent once: a driver
        that waits for them all waits for the click too."""
        s = self.thuis()
        self.assertEqual((s["invoer"], s["losgelaten"]), (self.p.verzonden, self.p.losgelaten))

    def test_wijzigen_en_afsluiten_van_de_stamgegevens(self):
        p = self.p
        scherm = "frmStamGegevensNew"
        # (what is typed in the category list first, if anything) x (clicked once it waits,
        # or right behind those keys)
        for voor, wacht in (((), True), (("Down", "Up"), False), (("Down", "Up"), True)):
            with self.subTest(voor=voor, wacht=wacht):
                p.stap = "master data: Wijzigen clicked after %s, %s" % (
                    voor or "nothing", "waiting" if wacht else "typed ahead")
                p.toetsen("s")
                self.p.scherm_met_focus(scherm, "MSHFlexGrid1")
                wijzigen = p.knop(scherm, "Command1_3")
                afsluiten = p.knop(scherm, "Command1_0")
                p.toetsen(*voor)
                if wacht:
                    p.rust()
                p.klik_midden(wijzigen)
                # Wijzigen puts the cursor in the rows' cell editor.
                self.p.scherm_met_focus(scherm, "tbFgEdit1")
                p.stap = "master data: Afsluiten clicked"
                p.klik_midden(afsluiten)
                self.elk_eenmaal_gelezen()

    def test_afsluiten_naast_een_lijst(self):
        p = self.p
        # (home key, screen, its Afsluiten, where the focus is when it opens)
        for toets, scherm, knop, focus in (
                ("t", "frmTelefoonboekNew", "Command1_0", "tbFgEdit1"),
                ("a", "frmAgendaNew", "Command1_3", "tbFgEdit1"),
                ("l", "frmRoutelijstNew", "Command1_3", "tbFgEdit1")):
            for wacht in (True, False):
                with self.subTest(scherm=scherm, wacht=wacht):
                    p.stap = "%s: Afsluiten clicked %s" % (scherm, "once it waits" if wacht
                                                            else "right behind a key")
                    p.toetsen(toets)
                    self.p.scherm_met_focus(scherm, focus)
                    afsluiten = p.knop(scherm, knop)
                    if not wacht:
                        p.toetsen("Down")
                    # Typed ahead, the press and the release come at one time, as a
                    # driver's click does.
                    p.klik_midden(afsluiten, pauze=xtoetsen.SNEL if wacht else 0)
                    # Each key and click is counted once: a driver waits for all of them.
                    self.elk_eenmaal_gelezen()


if __name__ == "__main__":
    unittest.main()
