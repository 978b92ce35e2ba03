#pragma once
// What the journal overview does, without widgets: the lines of one journal in the
// booking year with the journal's balance after each line (menuknop::Overzichten), or the
// invoice check (menuknop::ControleFacturen): the lines of the invoices of the invoice
// journal that do not add up to 0.00, of which Enter opens one in the invoice-lines
// screen. The journal is the one the journal list chose and handed to the screen.
#include "records/MutatieBoeken.h"
#include "overviews/LijnPaginas.h"
#include "platform/core/Money.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr::overzichten {

class OverzichtOmgeving;

class Dagboekoverzicht {
public:
    static constexpr int kKolommen = 12;

    // `opdracht`: the command of the screen, the journal overview of a menu or the invoice
    // check (menuknop::ControleFacturen).
    explicit Dagboekoverzicht(OverzichtOmgeving& omgeving, std::string opdracht = {});
    void ZetOpdracht(std::string opdracht) { opdracht_ = std::move(opdracht); }
    void ZetDagboek(const Boekingsdagboek& dagboek) { dagboek_ = dagboek; }

    bool factuurControle() const;
    // The invoice journal has a layout of its own.
    bool factuurIndeling() const { return factuurIndeling_; }
    std::string Titel() const;
    // The column titles of the layout in hand.
    std::vector<std::string> Koppen() const;

    // The check (for the invoice check) and the lines.
    void Laad();
    // On every activation: the invoice check without a listed line says all balance.
    void Activeer();

    size_t aantal() const { return rijen_.size(); }
    // The journal's balance after the last listed line.
    Money laatsteSaldo() const { return rijen_.empty() ? Money() : rijen_.back().saldo; }
    std::string Cel(size_t rij, int kolom);

    // Enter on grid row `rij` (1 the first line): in the invoice check, that invoice opens in
    // the invoice-lines screen and the overview closes.
    void Enter(int rij);

private:
    struct Rij {
        int64_t regel;
        Money saldo;
    };
    OverzichtOmgeving& o_;
    std::string opdracht_;
    Boekingsdagboek dagboek_;
    std::vector<Rij> rijen_;
    LijnPaginas paginas_;
    bool factuurIndeling_ = false;
};

} // namespace tkr::overzichten
