#pragma once
// The administration settings editor: the booking year, the booking period, the company
// data and the numbers of the settings row, one field per row; "&Wijzigen" stores them.
#include "bookkeeping/settings/Kenmerken.h"
#include "common/state/Bewerking.h"
#include "common/state/Sluiten.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QCheckBox;

namespace tkr::boekhouding {

class frmAdministratieKenmerken : public QWidget, public SluitWeigering {
    Q_OBJECT
public:
    explicit frmAdministratieKenmerken(QWidget* parent = nullptr);

    // The close is refused while a period date typed is no date (green banner).
    bool WeigertSluiten() override;

    std::array<QLineEdit*, kAantalVelden> Text1 {};
    std::array<QLineEdit*, kAantalVelden> Text2 {};
    std::array<QPushButton*, 3> Command1 {};
    QCheckBox* Check1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool veldToets(int veld, int code, int shift);
    void knopToets(int knop, int code, int shift);
    void veldKrijgtFocus(int veld);
    void kleur(int veld, bool bewerkt);
    void neemVelden();
    // Whether the close is refused now: a field was typed in and a period date is no date.
    bool periodeWeigert();
    // The settings values as stored, whatever was typed.
    void leesOpgeslagen();
    void bewaar();
    void berekenBeginbalans();
    std::array<std::string, kAantalVelden> velden() const;

    std::array<std::string, kAantalVelden> beginTeksten_;
    int huidigVeld_ = 0;
    bool eersteToets_ = true;
    bool geladen_ = false;
    // Changing once a field is typed in; the close then checks the period.
    lijsten::Bewerking modus_ = lijsten::Bewerking::Geen;
};

// Registers the settings editor with the menu table.
void RegistreerKenmerkenSchermen();

} // namespace tkr::boekhouding
