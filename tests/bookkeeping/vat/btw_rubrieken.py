#!/usr/bin/python3
"""The rubric figures of the two VAT overviews, worked out with exact decimals from the
rules of the VAT return, for comparison with the program's own computation.

usage: btw_rubrieken.py DATABASE VAN TOT   (dates yyyy-mm-dd)
Prints one line per figure: "<overview> <row> <column> <value>".
"""
import sqlite3
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_DOWN

db, van, tot = sys.argv[1], sys.argv[2], sys.argv[3]
c = sqlite3.connect(db)


def heel(x):
    """Whole euros, halves away from zero."""
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_UP))


def som(expr, where, params=()):
    """A sum over the period in euros, or None."""
    v = c.execute(f"SELECT SUM({expr}) FROM TABELB WHERE {where} AND DATUM BETWEEN ? AND ?",
                  (*params, van, tot)).fetchone()[0]
    return None if v is None else Decimal(v) / 100


def rij(sql, params=()):
    return c.execute(sql, params).fetchone() is not None


# The rate column in force on 1 January of the booking year.
jaar = int(c.execute("SELECT Boekjaar FROM TABELA").fetchone()[0].strip())
kolom = 10 if jaar == 2012 else 11 if 2013 <= jaar <= 2018 else 12 if jaar >= 2019 else None
A, R = {}, {}
for code in range(1, 9):
    r = c.execute(f"SELECT BTW_REK, BTW_PERC{kolom} FROM TABELW WHERE BTW_ID=?", (code,)).fetchone()
    A[code] = int(r[0] or 0) if r else 0
    R[code] = Decimal(str(r[1] or 0)) if r and A[code] else Decimal(0)
D = c.execute("SELECT REKEN FROM TABELR WHERE TRIM(SUBADMIN)='D'").fetchone()[0]
C = c.execute("SELECT REKEN FROM TABELR WHERE TRIM(SUBADMIN)='C'").fetchone()[0]
telt = {k: A[k] > 0 and R[k] > 0 for k in A}
uit = []


def toon(overzicht, naam, kolom, waarde):
    uit.append(f"{overzicht} {naam} {kolom} {waarde}")


def artikel(code):
    return som("BEDRAG", "DB_SOORT='F' AND SUBADMIN='F' AND SUBSTR(OMSCHRIJV,30,1)=?", (str(code),))


buitenlands = (" AND EXISTS (SELECT 1 FROM TABELD WHERE NUM=RELAT AND UPPER(TRIM(BTW_LANDCO))<>'NL'"
               " AND TRIM(BTW_LANDCO)<>'')")


def geboekt_bij(soort, code, controle):
    """The five journal sums of one code, as (on account, via control account, via other
    accounts, memorial on account, memorial VAT)."""
    a = A[code]
    p3 = int(str(a)[:3])
    z = lambda v: v or Decimal(0)
    return (z(som("BEDRAG", "DB_SOORT=? AND REKEN=?", (soort, a))),
            z(som("BTW_BEDRAG", "DB_SOORT=? AND REKEN=? AND BTW_REK=?", (soort, controle, a))),
            z(som("BTW_BEDRAG", "DB_SOORT=? AND RELAT<>0 AND REKEN<>? AND "
                  "CAST(SUBSTR(CAST(REKEN AS INTEGER),1,3) AS INTEGER)<>? AND BTW_REK=?", (soort, controle, p3, a))),
            z(som("BEDRAG", "DB_SOORT='N' AND REKEN=?", (a,))),
            z(som("BTW_BEDRAG", "DB_SOORT='N' AND BTW_REK=?", (a,))))


def voorbelasting_grootboek():
    v = Decimal(0)
    for k in (3, 4, 7, 8):
        if telt[k]:
            a, b, cc, d, e = geboekt_bij('I', k, C)
            v += a + b - cc + d + e
    return heel(v)


# ---- the overview from the ledger
hoog = laag = Decimal(0)
if artikel(1) is not None and som("BEDRAG", "DB_SOORT='F' AND REKEN=1701") is not None:
    hoog = -heel(som("BEDRAG", "DB_SOORT='F' AND REKEN=1701"))
if artikel(2) is not None and som("BEDRAG", "DB_SOORT='F' AND REKEN=1702") is not None:
    laag = -heel(som("BEDRAG", "DB_SOORT='F' AND REKEN=1702"))
G = {}
for k in (1, 2, 5, 6):
    if telt[k]:
        a, b, cc, d, e = geboekt_bij('V', k, D)
        delta = -a - b + cc - d - e
        if k in (1, 5):
            hoog += delta
        else:
            laag += delta
    G[k] = heel(hoog if k == 1 else laag if k == 2 else hoog - G[1] if k == 5 else laag - G[2])


def omzet_code(k):
    f = artikel(k)
    m = som("BEDRAG", "DB_SOORT='N' AND COALESCE(TRIM(SUBADMIN),'')='' AND BTW_REK=?", (k,))
    if k == 5:
        o = heel(f) if f is not None else 0
        o = heel(m) if m is not None else o
    else:
        o = heel(m) if m is not None else 0
        o = heel(f) if f is not None else o
    s = som("BEDRAG+BTW_BEDRAG", "DB_SOORT='V' AND RELAT<>0 AND BTW_REK=? AND REKEN=?", (A[k], D))
    if s is not None:
        o += heel(s)
    s = som("BEDRAG+BTW_BEDRAG", "DB_SOORT='V' AND RELAT<>0 AND BTW_REK=? AND REKEN<>? AND REKEN<>?", (A[k], A[k], D))
    if s is not None:
        o -= heel(s)
    return o


o5, o6 = omzet_code(5), omzet_code(6)
buit = heel(som("BEDRAG", "TRIM(SUBADMIN)='D' AND (DB_SOORT='F' OR DB_SOORT='V')" + buitenlands) or 0)
s0 = som("BEDRAG", "DB_SOORT='F' AND SUBADMIN='F' AND SUBSTR(OMSCHRIJV,30,1)='0' AND BTW_CODE=0")
nul = heel(-s0 - buit) if s0 is not None else 0
O = {k: (Decimal(G[k]) / (R[k] * Decimal('0.01')) if R[k] else Decimal(0)) for k in (1, 2, 5, 6)}
h1a, h1b = heel(O[1] + O[5]), heel(O[2] + O[6])
vijf_a = G[1] + G[2] + G[5] + G[6]
vijf_b = voorbelasting_grootboek()
L = "grootboek"
for naam, omzet, geboekt in (("1a", h1a, heel(hoog)), ("1b", h1b, heel(laag)),
                             ("BTW-5", o5, heel(R[5] * o5 / 100)), ("BTW-6", o6, heel(R[6] * o6 / 100)),
                             ("1e", nul, 0)):
    toon(L, naam, "Omzet", omzet)
    toon(L, naam, "Geboekt", geboekt)
toon(L, "3", "Omzet", buit)
toon(L, "Totaal", "Omzet", h1a + h1b + o5 + o6 + nul + buit)
toon(L, "5a", "Geboekt", vijf_a)
toon(L, "5b", "Geboekt", vijf_b)
toon(L, "5g", "Geboekt", vijf_a - vijf_b)

# ---- the overview from the invoiced turnover
F = "factuur"
omzet = {}
for k, naam in ((1, "1a"), (2, "1b"), (5, "BTW-5"), (6, "BTW-6")):
    s = artikel(k)
    omzet[k] = -heel(s) if s is not None else 0
    toon(F, naam, "Omzet", omzet[k])
fbuit = heel(som("BEDRAG", "SUBADMIN='D' AND DB_SOORT='F'" + buitenlands) or 0)
s0 = artikel(0)
fnul = heel(-s0 - fbuit) if s0 is not None else 0
toon(F, "1e", "Omzet", fnul)
toon(F, "3", "Omzet", fbuit)
toon(F, "Totaal", "Omzet", sum(omzet.values()) + fnul + fbuit)
fa = 0
for k, naam in ((1, "1a"), (2, "1b"), (5, "BTW-5"), (6, "BTW-6")):
    g = 0
    if A[k] > 0 and rij("SELECT 1 FROM TABELB WHERE DB_SOORT='F' AND REKEN=? AND DATUM BETWEEN ? AND ?", (A[k], van, tot)):
        g = -int(som("BEDRAG", "DB_SOORT='F' AND REKEN=?", (A[k],)).to_integral_value(rounding=ROUND_DOWN))
    toon(F, naam, "Geboekt", g)
    fa += g
fb = Decimal(0)
if rij("SELECT 1 FROM TABELB WHERE DB_SOORT='F'"):
    for k in (3, 4, 7, 8):
        if telt[k]:
            # Each line's VAT with the sign the ledger books it on the VAT account.
            fb += (som("BEDRAG", "REKEN=?", (A[k],)) or 0) + (som(
                "CASE WHEN RELAT<>0 AND ((DB_SOORT='I' AND REKEN<>?) OR (DB_SOORT='V' AND REKEN<>?)) "
                "THEN -BTW_BEDRAG ELSE BTW_BEDRAG END", "BTW_REK=?", (C, D, A[k])) or 0)
toon(F, "5a", "Geboekt", fa)
toon(F, "5b", "Geboekt", heel(fb))
toon(F, "5g", "Geboekt", fa - heel(fb))
print("\n".join(uit))
