-- What the adaptation of the restore does to the bench's older administration, as one
-- plain script for the sqlite3 shell: the indexes that hold the counter-account dropped,
-- every line given its journal's counter-account in one UPDATE (the sales journal's
-- only with a relation and an invoice), the indexes made again and the stamp set, in
-- one transaction with the shell's own settings.
BEGIN;
DROP INDEX indxBDagboek;
DROP INDEX indxBSaldo;
DROP INDEX indxBRelat;
DROP INDEX indxBTegenReke;
DROP INDEX indxBTotalen;
UPDATE TABELB SET TEGEN_REKE = CASE
    WHEN S = 'KAS' THEN 1000
    WHEN S = 'BANK' THEN 1020
    WHEN S = 'VERKOO' AND RELAT <> 0 AND FAKTUUR <> 0 THEN 1300
    ELSE 0 END;
CREATE INDEX indxBDagboek ON TABELB(S, DB_SOORT, REGEL, TEGEN_REKE, DATUM, REKEN);
CREATE INDEX indxBSaldo ON TABELB(S, DB_SOORT, TEGEN_REKE, DATUM, SUBADMIN, BEDRAG, BTW_BEDRAG);
CREATE INDEX indxBRelat ON TABELB(RELAT, DATUM, SUBADMIN, TEGEN_REKE, BEDRAG);
CREATE INDEX indxBTegenReke ON TABELB(TEGEN_REKE, DATUM, REKEN, BEDRAG);
CREATE INDEX indxBTotalen ON TABELB(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, DATUM, BEDRAG, BTW_BEDRAG);
UPDATE TABELA SET VERSIENUM = 20181224;
COMMIT;
