"""A quarter of bookkeeping typed into TKR2010 through the window system, from the fresh
administration the program makes at its first start: the bank journal set up on its card
with its lists, bookings typed on the booking screen with its pick lists, a debtor made on
its card, an invoice for it, its payment imported from a bank statement, the VAT return and
the balance sheet. Each step reads back what it stored and checks the ledger's totals, and
the figures the program reports, against sums over the stored lines."""

import os
import unittest

import xtoetsen


def tekst(rijen):
    return "\n".join(repr(r) for r in rijen)


def euro(centen):
    """Whole euros, a half rounded away from zero."""
    return (abs(centen) + 50) // 100 * (1 if centen >= 0 else -1)


def centen(bedrag):
    """An amount as a report writes it ("1.234,50", "-12,10") in cents."""
    bedrag = bedrag.strip().replace(".", "").replace(",", "")
    return int(bedrag) if bedrag.lstrip("-").isdigit() else None


# A RABOBANK statement of the bank account of BANK: the debtor's payment of invoice 1 from
# its own account, and the bank's costs (no counterparty). The information of a
# transaction reads on over the next line, as the bank writes it.
AFSCHRIFT = (":940:\r\n"
             ":20:940S260305\r\n"
             ":25:NL20RABO0300012345 EUR\r\n"
             ":28C:0\r\n"
             ":60F:C260301EUR000000000000,00\r\n"
             ":61:260302C000000000181,50N541EREF\r\n"
             "NL55RABO0222222222\r\n"
             ":86:/EREF/F1/REMI/fakt 1\r\n"
             " Jansen Installatie\r\n"
             ":61:260305D000000000012,10N541EREF\r\n"
             "0000000000\r\n"
             ":86: Kosten rekening\r\n"
             "maart\r\n"
             ":62F:C260305EUR000000000169,40\r\n")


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

    def naar_huis(self):
        """Back on the home screen, also when a step before stopped on another screen."""
        for _ in range(6):
            s = self.p.rust()
            if s.get("focus", "").endswith("frmBoekhouding") and not s.get("popup") \
                    and not s.get("modaal"):
                return
            self.p.toetsen("Escape")
        self.thuis()

    def eigen_saldi(self, van="0000-00-00", tot="9999-99-99"):
        """Per account the cents the stored lines of the period give it (the ledger's way)."""
        eigen = {}
        for reken, tegen, bedrag, btw_rek, btw in self.lees(
                "SELECT REKEN, TEGEN_REKE, BEDRAG, BTW_REK, BTW_BEDRAG FROM TABELB "
                "WHERE DATUM BETWEEN ? AND ?", van, tot):
            eigen[reken] = eigen.get(reken, 0) + bedrag
            if btw:
                eigen[btw_rek] = eigen.get(btw_rek, 0) + btw
            if tegen and tegen != reken:
                eigen[tegen] = eigen.get(tegen, 0) - bedrag - btw
        return eigen

    def afdruk(self):
        """The report file the program wrote last beside its program folder, as lines."""
        with open(os.path.join(self.p.thuis, "Afdruk.csv"), encoding="cp1252") as f:
            return f.read().splitlines()

    def wis_afdruk(self):
        pad = os.path.join(self.p.thuis, "Afdruk.csv")
        if os.path.exists(pad):
            os.remove(pad)

    def regels(self):
        return self.lees("SELECT S, REGEL, REKEN, TEGEN_REKE, DATUM, BEDRAG, BTW_CODE, BTW_REK, "
                         "BTW_BEDRAG, OMSCHRIJV FROM TABELB ORDER BY REGEL")

    def controleer_grootboek(self):
        """Every ledger total is what the stored lines give it: the line's amount on its
        account, its VAT on the VAT account, both against the journal's counter-account."""
        eigen = self.eigen_saldi()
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

    def test_3_a_debtor_made_on_its_card(self):
        p = self.p
        self.naar_huis()
        p.stap = "the debtors' list from the relations menu"
        p.toetsen("r")
        p.rust()
        p.toetsen("d", "v")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        p.stap = "the card: number, names and address typed"
        # Insert goes to Invoeren, Enter opens an empty card on the proposed number 1.
        p.toetsen("Insert", "Return", "Return")
        p.typ("Jansen Installatie")
        p.toetsen("Return", "Return")
        p.typ("JANSEN")
        p.toetsen("Return")
        p.typ("Kade 7")
        p.toetsen("Return")
        p.typ("8321AB")
        p.toetsen("Return")
        p.typ("Urk")
        # Enter walks on over the fields left as the card proposes them (the terms, the
        # flags J, the debtors' account 1300) up to the VAT account, a box with a list.
        p.toetsen(*["Return"] * 29)
        p.focus_op("Combo1")
        p.stap = "the VAT account picked from its list, the bank typed right behind it"
        p.toetsen("F4")
        p.wacht(lambda s: s.get("popup") and s.get("focus", "").endswith("Combo1"),
                "the VAT account's list has dropped down")
        # The list opens on its first account, 1701. The Enter that picks stays in the box;
        # the next confirms it and moves on to Bankier.
        p.toetsen("Return", "Return")
        p.typ("Rabobank")
        p.toetsen("Return", "Return")  # Adres Bankier left empty
        p.typ("NL55RABO0222222222")
        p.stap = "the card stored by its button Invoeren"
        p.toetsen("alt+i", "Return")
        p.rust()
        self.assertEqual(
            self.lees("SELECT NUM, NAAM, SLEUTEL_1, ADRES, PC, PLAATS, BTW_REKEN, BANK_NAAM, "
                      "BANK_PLAAT, IBAN_1, DEB_REKEN, BET_TERMIJ, DEB_BTW FROM TABELD"),
            [(1, "Jansen Installatie", "JANSEN", "Kade 7", "8321AB", "Urk", "1701", "Rabobank",
              "", "NL55RABO0222222222", 1300, 14, "J")])
        p.stap = "the card closed, the list and the menu left"
        p.toetsen("Return")  # Afsluiten has the focus once the card is stored
        p.wacht(lambda s: s.get("focus", "").endswith("frmDebiteurenNew/tbFgEdit1"),
                "the debtors' list has the keys again")
        p.toetsen("Escape", "Escape")
        self.thuis()

    def test_4_an_invoice_for_the_debtor(self):
        p = self.p
        self.naar_huis()
        p.stap = "the invoice journal chosen in the journal list"
        p.toetsen("b")
        p.rust()
        # FAKTUU is the second journal of the list, whichever was chosen last.
        p.toetsen(*["Up"] * 8, "Down", "Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmFactuurKiezen/Text1_0"),
                "the invoice header asks its number")
        p.stap = "the debtor picked from the debtors' list, the header typed right behind"
        # The number proposed; Enter in the empty debtor field opens the debtors' list.
        p.toetsen("Return", "Return")
        p.wacht(lambda s: "frmDebiteurenNew" in s.get("focus", ""), "the debtors' list is open")
        # Enter picks the debtor under the cursor; the delivery debtor is the debtor; the
        # date and the subject.
        p.toetsen("Return", "Return", "Home")
        p.typ("15022026")
        p.toetsen("Return")
        p.typ("Onderhoud februari")
        p.toetsen("Return")
        p.wacht(lambda s: "frmFactuurenArtikelenNew" in s.get("focus", ""),
                "the invoice's lines are open")
        p.stap = "article 1 picked from the article list, its quantity typed right behind"
        p.toetsen("Return")
        p.wacht(lambda s: "frmArtikelenNew" in s.get("focus", ""), "the article list is open")
        # Quantity 15, the article's price (10.00), no discount, VAT code 1.
        p.toetsen("Return")
        p.typ("15")
        p.toetsen("Return", "Return", "Return")
        p.typ("1")
        p.toetsen("Return")
        p.rust()
        # 15 x 10.00 = 150.00 on the revenue account of article group 1 at code 1 (8101),
        # 21 % VAT 31.50 on 1701, 181.50 on the debtors' account, VAT code 2 at nothing.
        self.assertEqual(tekst(self.lees(
            "SELECT S, DB_SOORT, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, BTW_CODE "
            "FROM TABELB WHERE S = 'FAKTUU' ORDER BY REGEL")), tekst([
                ("FAKTUU", "F", 1300, "D", 1, 1, "2026-02-15", 18150, 0),
                ("FAKTUU", "F", 1701, "", 1, 1, "2026-02-15", -3150, 1),
                ("FAKTUU", "F", 1702, "", 1, 1, "2026-02-15", 0, 2),
                ("FAKTUU", "F", 8101, "F", 1, 1, "2026-02-15", -15000, 1),
            ]))
        # The invoice adds up to nothing: the debtor owes what its lines and VAT make.
        self.assertEqual(self.lees("SELECT SUM(BEDRAG) FROM TABELB WHERE S = 'FAKTUU'"), [(0,)])
        self.controleer_grootboek()
        p.stap = "the invoice's lines closed, the print screen and the header left"
        p.toetsen("Escape")
        p.wacht(lambda s: "frmFactuurAfdrukken" in s.get("focus", ""), "the print screen is open")
        p.toetsen("Escape")
        p.wacht(lambda s: "frmFactuurKiezen" in s.get("focus", ""), "the header is back")
        p.toetsen("Escape")
        self.thuis()

    def test_5_a_bank_statement_imported(self):
        p = self.p
        self.naar_huis()
        bankmap = os.path.join(p.thuis, "telebank", "RABOBANK")
        os.makedirs(bankmap, exist_ok=True)
        with open(os.path.join(bankmap, "0305.940"), "w", newline="") as f:
            f.write(AFSCHRIFT)
        p.stap = "BANK chosen in the telebanking journal list"
        p.toetsen("t")
        p.rust()
        p.toetsen(*["Up"] * 8, "Down", "Down", "Down", "Return")
        p.wacht(lambda s: s.get("focus", "").endswith("frmTeleBanking/MaskEdBox1"),
                "the import screen asks its date")
        p.stap = "the statement chosen in the file list, the date typed, Importeren"
        p.toetsen("shift+Tab")
        p.focus_op("File1")
        p.toetsen("Return")
        p.typ("01012026")
        p.toetsen("Return", "Return")
        p.rust()
        # The payment comes off the debtor found by its account, on the invoice it names;
        # the costs go to the creditors' account, both against the bank's 1020.
        self.assertEqual(tekst(self.lees(
            "SELECT REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV "
            "FROM TABELB WHERE S = 'BANK' ORDER BY REGEL")), tekst([
                (1300, 1020, "D", 1, 1, "2026-03-02", -18150, "fakt 1 Jansen Installatie"),
                (1600, 1020, "C", 0, 0, "2026-03-05", 1210, "Kosten rekeningmaart"),
            ]))
        # The statement's closing balance is what its lines put on the bank.
        self.assertEqual(self.eigen_saldi().get(1020), 16940)
        self.assertEqual(self.lees("SELECT DATUM FROM TABELC WHERE BOEK = 'BANK'"),
                         [("2026-03-06",)])
        ledger = self.controleer_grootboek()
        # The invoice is paid: nothing is left on the debtors' account.
        self.assertNotIn(1300, ledger)
        p.stap = "the import screen closed"
        p.toetsen("Escape")
        self.thuis()

    def test_6_the_vat_return_of_the_quarter(self):
        p = self.p
        self.naar_huis()
        self.wis_afdruk()
        p.stap = "the VAT overview from the BTW menu, the period typed right behind the pick"
        p.toetsen("w")
        p.wacht(lambda s: s.get("popup") == "QMenu", "the BTW menu has dropped down")
        # The second entry: the overview from the ledger accounts.
        p.toetsen("Down", "Down", "Return")
        p.typ("01012026")
        p.toetsen("Return")
        p.typ("31032026")
        p.toetsen("Return")
        p.focus_op("Command1_0")
        p.stap = "Berekenen: the preview and its report file"
        p.toetsen("Return")
        p.wacht(lambda s: "frmPreview" in s.get("focus", ""), "the preview shows the overview")
        rubriek = {}
        for regel in self.afdruk():
            if regel[:3] in ("1a ", "1b ", "5a ", "5b ", "5g "):
                velden = regel.split("\t")
                rubriek[regel[:2]] = int(velden[-1])
                if regel[:2] == "1a":
                    rubriek["omzet"] = int(velden[0][regel.index(":") + 1:])
        # The booked VAT of the period from the stored lines, per VAT code's account.
        rekening = dict(self.lees("SELECT BTW_ID, BTW_REK FROM TABELW"))
        saldi = self.eigen_saldi("2026-01-01", "2026-03-31")
        op = {code: saldi.get(rekening[code], 0) for code in rekening}
        # The return takes the VAT of the invoices made in the program (on 1701 and 1702) in
        # whole euros before it adds the journals' VAT of the code, and rounds that sum.
        factuur = {code: self.lees("SELECT COALESCE(SUM(BEDRAG), 0) FROM TABELB WHERE DB_SOORT = 'F' "
                                   "AND REKEN = ? AND DATUM BETWEEN '2026-01-01' AND '2026-03-31'",
                                   rek)[0][0] for code, rek in ((1, 1701), (2, 1702))}
        # 5a adds the whole euros of each code, code 5 (6) being what it added to 1a (1b),
        # rounded after the whole euros of code 1 (2) were taken off.
        vijf_a = 0
        for code, ook, rubriek_code in ((1, 5, "1a"), (2, 6, "1b")):
            cel = euro(-factuur[code]) * 100 - (op[code] - factuur[code])
            g = euro(cel)
            vijf_a += g + euro(cel - op[ook] - g * 100)
            self.assertEqual(rubriek[rubriek_code], euro(cel - op[ook]))
        self.assertEqual(rubriek["5a"], vijf_a)
        self.assertEqual(rubriek["5b"], euro(op[3] + op[4] + op[7] + op[8]))
        self.assertEqual(rubriek["5g"], rubriek["5a"] - rubriek["5b"])
        # Known from the flow: the invoice's 31.50 at 21 % counts as 32, the cash sale's 10.50
        # comes on top (42.50, so 43 in 1a), and the turnover is what 43 is 21 % of; 5a takes
        # the 0.50 off again through code 5 (42); 21.00 to claim back of the office costs.
        self.assertEqual(rubriek, {"1a": 43, "omzet": 205, "1b": 0, "5a": 42, "5b": 21, "5g": 21})
        p.stap = "the preview closed"
        p.toetsen("Escape")
        self.thuis()

    def test_7_the_balance_sheet(self):
        p = self.p
        self.naar_huis()
        self.wis_afdruk()
        p.stap = "the balance sheet of the period"
        p.toetsen("6")
        p.wacht(lambda s: "frmPreview" in s.get("focus", ""), "the preview shows the balance sheet")
        links, rechts, totalen = {}, {}, []
        for regel in self.afdruk():
            velden = [v.strip() for v in regel.split(";")]
            if len(velden) != 9:
                continue
            if velden[0] == "Totaal":
                totalen = [centen(velden[2]), centen(velden[7])]
                continue
            if velden[0] and centen(velden[2]) is not None:
                links[velden[0]] = centen(velden[2])
            if velden[5] and centen(velden[7]) is not None:
                rechts[velden[5]] = centen(velden[7])
        saldi = self.eigen_saldi()
        rekeningen = self.lees(
            "SELECT REKEN, NAAMREKENI, SOORT, GROEP_NAAM, (SELECT COUNT(*) FROM TABELR R "
            "WHERE R.SOORT = TABELR.SOORT AND R.GROEP = TABELR.GROEP) FROM TABELR "
            "JOIN TABELG ON REKEN_SOOR = SOORT AND GROEP_NUM = GROEP WHERE REKEN > 0")
        activa = resultaat = 0
        for reken, naam, soort, groep, in_groep in rekeningen:
            # The only account of its group shows under the group's name.
            naam = groep if in_groep == 1 else naam
            saldo = saldi.get(reken, 0)
            if soort == "A":
                activa += saldo
            if soort in ("K", "O"):
                resultaat -= saldo
            if not saldo or soort not in ("A", "P"):
                continue
            # Each account with a balance on its side, the liabilities as they are owed.
            zijde = links if soort == "A" else rechts
            self.assertEqual(zijde.get(naam[:18].strip()), saldo if soort == "A" else -saldo, naam)
        self.assertEqual(rechts.get("Toe/Afname"), resultaat)
        self.assertEqual(totalen, [activa, activa])
        # Known from the flow: the cash box paid 121.00 and took 60.50, the bank took the
        # invoice's 181.50 and paid 12.10 of costs; revenue 200.00 less costs 100.00.
        self.assertEqual(
            (links.get("Kas"), links.get("Bank"), rechts.get("Btw hoog af te dra"),
             rechts.get("Btw hoog terug te"), rechts.get("Kortlopende schuld"),
             rechts.get("Toe/Afname"), totalen),
            (-6050, 16940, 4200, -2100, -1210, 10000, [10890, 10890]))
        p.stap = "the preview closed"
        p.toetsen("Escape")
        self.thuis()


if __name__ == "__main__":
    unittest.main()
