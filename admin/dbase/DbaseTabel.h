#pragma once
// Reader of the dBase III/IV tables that the older DOS program kept: the header,
// the field list, every record with its deleted mark, memo texts from the .dbt
// file beside the table, and text converted from the table's DOS or Windows code
// page to UTF-8.
#include "platform/db/Database.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::admin {

// A table that cannot be read: not a dBase file, a damaged header, or a file that
// ends before its last record.
class DbaseFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class CodePagina { Cp437, Cp850, Cp1252 };

struct DbaseVeld {
    std::string naam; // upper case as stored, without the padding NULs
    char type = 'C'; // C, N, F, D, L, M
    int lengte = 0;
    int decimalen = 0;
};

struct DbaseRecord {
    bool verwijderd = false; // marked '*' in the file
    // One value per field, in field order:
    //  C, M  text (trailing blanks removed), NULL when blank memo
    //  N, F  Real, NULL when blank
    //  D     text "yyyy-mm-dd", NULL when blank
    //  L     Integer 1 or 0, NULL when undecided ('?' or blank)
    std::vector<db::Value> waarden;
};

class DbaseTabel {
public:
    // Reads the whole table; throws DbaseFout naming the file when it cannot.
    static DbaseTabel Lees(const std::filesystem::path& bestand);

    const std::vector<DbaseVeld>& velden() const { return velden_; }
    const std::vector<DbaseRecord>& records() const { return records_; }
    CodePagina codePagina() const { return codePagina_; }
    // Position of a field by name (case-insensitive), or -1.
    int veldIndex(std::string_view naam) const;

    // The code page that the header's language driver byte names; DOS Western
    // Europe (850) when the byte names none.
    static CodePagina CodePaginaVan(uint8_t taalDriver);
    static std::string NaarUtf8(std::string_view bytes, CodePagina cp);

private:
    std::vector<DbaseVeld> velden_;
    std::vector<DbaseRecord> records_;
    CodePagina codePagina_ = CodePagina::Cp850;
};

} // namespace tkr::admin
