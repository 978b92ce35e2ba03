/*
 * Builds the SQL text of an amount and of a matching line filter on one shared counter-account
 * test, so that both agree on which lines count.
 */
#include "records/OpRekening.h"

namespace tkr::data {

namespace {

// Only financial, purchase and sales lines book on their counter-account.
std::string tegenBoeking(const std::string& rekening, const std::string& t)
{
    return t + "TEGEN_REKE=" + rekening + " AND " + t + "DB_SOORT IN ('N','I','V')";
}

} // namespace

std::string BedragOpRekening(const std::string& rekening, const std::string& t)
{
    // The account itself is tested first, so a line with it on both sides counts once; an "N" line
    // of 100 with VAT 21 gives -121 on the counter-account.
    return "(CASE WHEN " + t + "REKEN=" + rekening + " THEN COALESCE(" + t + "BEDRAG,0) WHEN "
        + tegenBoeking(rekening, t) + " THEN CASE WHEN " + t + "DB_SOORT='N' THEN -COALESCE(" + t
        + "BEDRAG,0)-COALESCE(" + t + "BTW_BEDRAG,0) ELSE -COALESCE(" + t + "BEDRAG,0) END ELSE 0 END)";
}

std::string BoektOpRekening(const std::string& rekening, const std::string& t)
{
    return "(" + t + "REKEN=" + rekening + " OR (" + tegenBoeking(rekening, t) + "))";
}

} // namespace tkr::data
