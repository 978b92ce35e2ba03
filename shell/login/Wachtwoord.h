#pragma once
// The program password screen: change mode under menuknop::Wachtwoord (answer J/N, the new
// password twice, "Bewaren"), check mode with an empty command code (the password that
// is still to be asked in this run). Passwords are only ever compared as salted hashes.
#include "shell/menu/Opening.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr {

class frmWachtwoord : public QWidget {
public:
    explicit frmWachtwoord(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmWachtwoord() override;

    QLabel* Label1[3] = {};
    QLineEdit* Text1[3] = {};
    QPushButton* Command1[2] = {};

    bool Wijzigmodus() const { return modus_ == Modus::Wijzigen; }
    bool Controlemodus() const { return modus_ == Modus::Controle; }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Modus { Geen, Wijzigen, Controle };
    void Text1_Enter(int index);
    void Text1_Esc();
    void Afsluiten();
    void Bewaren();
    void Sluit();
    void ZetWachtwoordvakken(bool aan);
    // The password that changing or clearing must first be given: the stored one, else
    // the one held for this run; empty when there is none.
    std::string HuidigeVorm() const;

    Modus modus_ = Modus::Geen;
    bool vraagtHuidig_ = false;
    bool geverifieerd_ = false;
    bool geplaatst_ = false;
    // While the check is shown the rest of the main window is out of use.
    std::vector<QPointer<QWidget>> uitgeschakeld_;
};

} // namespace tkr
