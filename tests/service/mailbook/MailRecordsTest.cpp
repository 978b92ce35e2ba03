// The record classes of the mail addresses and the mail groups: what each mode lists,
// whole IDs, values cut to their widths and quotes kept as typed.
#include "service/records/ServiceStamgegevens.h"
#include "tests/service/ServiceFixture.h"

#include <functional>

using namespace tkr;
using namespace tkr::service;

namespace {

using MailRecords = tkrtest::ServiceDatabase;

// Walks the set forward from its current row to the end, so the set is spent afterwards. Rows 7
// and 40 give "7,40", no rows give an empty string.
std::string ids(RecordRef r)
{
    std::string uit;
    for (db::Recordset& rs = *r; !rs.eof(); rs.moveNext())
        uit += (uit.empty() ? "" : ",") + rs["ID"].toText();
    return uit;
}

// Both classes behave alike, each on its own table.
struct Tabel {
    const char* naam;
    const char* derdeKolom;
    size_t invoegBreedte; // width of the third value at an insert
    size_t wijzigBreedte; // and at a change
    std::function<RecordRef(int64_t, Lijster)> lees;
    std::function<void(int64_t, const std::string&, const std::string&, const std::string&)> voegIn, wijzig;
    std::function<void(int64_t)> verwijder;
};

// The lambdas hold `a` and `b` by reference, so both objects must outlive the returned vector.
std::vector<Tabel> tabellen(MailAdres& a, Mailboek& b)
{
    using S = const std::string&;
    return {
        { "mailadres", "mailAdres", 35, 35, [&](int64_t n, Lijster w) { return a.Getmailadres(n, w); },
            [&](int64_t i, S n, S m, S o) { a.InSertmailadres(i, n, m, o); },
            [&](int64_t i, S n, S m, S o) { a.Replacemailadres(i, n, m, o); },
            [&](int64_t i) { a.Deletemailadres(i); } },
        { "mailboek", "mailboek", 16, 40, [&](int64_t n, Lijster w) { return b.Getmailboek(n, w); },
            [&](int64_t i, S n, S m, S o) { b.InSertmailboek(i, n, m, o); },
            [&](int64_t i, S n, S m, S o) { b.Replacemailboek(i, n, m, o); },
            [&](int64_t i) { b.Deletemailboek(i); } },
    };
}

} // namespace

TEST_F(MailRecords, ListByModeAndKeepWholeIdsAndQuotes)
{
    MailAdres a;
    Mailboek b;
    // Longer than the widest column limit, 40, so every cut shows in the stored value.
    const std::string lang(50, 'x');
    for (const Tabel& t : tabellen(a, b)) {
        SCOPED_TRACE(t.naam);
        // The order of insert, 123, 7, 40, differs from the order the lists are expected in.
        t.voegIn(123, "Zwart", "z@x.nl", "derde");
        t.voegIn(7, "'t Hoekje", "h@x.nl", "eerste");
        t.voegIn(40, "Anker" + lang, lang, lang);

        // A number other than 0 picks its row whoever asks: `Anders` runs nothing with 0 but finds
        // row 123.
        const struct {
            const char* naam;
            Lijster wie;
            int64_t nummer;
            const char* ids; // nullptr: no statement runs
        } gevallen[] = {
            { "another screen", Lijster::Anders, 0, nullptr },
            { "master data", Lijster::Stamgegevens, 0, "7,40,123" },
            { "mail book", Lijster::EigenBoek, 0, "7,40,123" }, // by name: "'t Hoekje", "Anker...", "Zwart"
            { "one row", Lijster::Anders, 123, "123" },
        };
        // The one who asks names itself.
        for (const auto& g : gevallen) {
            SCOPED_TRACE(g.naam);
            RecordRef r = t.lees(g.nummer, g.wie);
            if (!g.ids) {
                // Checked before `ids`, which dereferences the reference: the set exists but was
                // never opened.
                EXPECT_FALSE(r.IsOpen() || r.IsNiets()) << "an unopened record set";
                continue;
            }
            EXPECT_EQ(ids(r), g.ids);
        }
        // Table and column names can't be bound as parameters, so they are joined in from the
        // fixed texts of `Tabel`; only the ID is bound.
        const std::string sel = std::string("SELECT Naam || '|' || ") + t.derdeKolom
            + " || '|' || Omschrijving FROM " + t.naam + " WHERE ID = ?";
        auto rij = [&](int64_t id) { return c().scalar(sel, { id }).toText(); };
        EXPECT_EQ(rij(7), "'t Hoekje|h@x.nl|eerste ");
        // The name keeps 25 characters: the 5 of "Anker" and 20 of the x's. An insert also ends
        // the description with a blank, added after its cut to 25.
        EXPECT_EQ(rij(40),
            "Anker" + lang.substr(0, 20) + "|" + lang.substr(0, t.invoegBreedte) + "|" + lang.substr(0, 25)
                + " ");

        t.wijzig(123, lang, lang, "'s-Hertogenbosch");
        // A change adds no blank after the description. For `mailboek` the third value now keeps
        // 40 characters, where the insert kept 16.
        EXPECT_EQ(rij(123), lang.substr(0, 25) + "|" + lang.substr(0, t.wijzigBreedte) + "|'s-Hertogenbosch");
        EXPECT_EQ(rij(7), "'t Hoekje|h@x.nl|eerste ") << "a change touches its own row only";
        t.verwijder(123);
        EXPECT_EQ(ids(t.lees(0, Lijster::Stamgegevens)), "7,40");
    }
}
