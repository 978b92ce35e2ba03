#pragma once
// The base of the program's cards, the edit screens of one record: the fields Text1
// with their captions Label1 from a table, the buttons Command1, the masked overlay
// MaskEdBox1 that lies over the field being typed and the drop-down list Combo1. It
// shows what the card's logic class holds (texts, open fields, the mode button), moves
// the focus once the handler that asked for it has finished, marks the field that has
// the focus, and passes the events of its controls to the screen's handlers.
#include "common/state/MainWindowPort.h"
#include "platform/ui/Ontwerp.h"
#include "shell/screens/Kaart.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::ui {
class MaskEdit;
}

namespace tkr::lijsten {

// A control of the card beside its fields (a button "Command1", the drop-down list
// "Combo1", the overlay "MaskEdBox1", a caption), with its place in the tab order.
struct KaartBesturing {
    ui::Besturing besturing;
    int tab = 0;
};

struct KaartOntwerp {
    const char* naam; // the screen's form name
    const char* titel;
    int breedte, hoogte; // twips
    std::span<const KaartVeld> velden;
    std::span<const KaartBesturing> overige;
};

class KaartScherm : public QWidget {
    Q_OBJECT
public:
    KaartScherm(const KaartOntwerp& ontwerp, QWidget* parent = nullptr);
    ~KaartScherm() override;

    std::vector<QLineEdit*> Text1;
    std::vector<QLabel*> Label1;
    std::vector<QPushButton*> Command1;
    QComboBox* Combo1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;

    int AantalVelden() const { return static_cast<int>(Text1.size()); }
    const KaartVeld& Veld(int veld) const { return velden_.at(static_cast<size_t>(veld)); }
    // The field whose box is `object`; -1 for any other control.
    int VeldVan(const QObject* object) const;

    // The focus moves to a field or button (KnopDoel) once the handler that asked for it
    // has finished. A key typed before that (typing ahead) first makes the move and then
    // goes to where the cursor now stands, so that no key lands on the control it left.
    void VraagFocus(int doel);
    // A red banner, with a beep when asked.
    void ZetRoodPiept(bool piept) { roodPiept_ = piept; }
    bool RoodPiept() const { return roodPiept_; }
    // The card is unloaded, now or once the handler that asked has finished; true only when
    // it is gone now.
    [[nodiscard]] bool SluitKaart(bool later);

protected:
    // The logic class the card shows; set in the screen's constructor.
    void ZetKaart(KaartVelden& kaart) { kaart_ = &kaart; }
    KaartVelden& Kaart() const { return *kaart_; }
    // The screen's first load, when it is first shown.
    virtual void Laad() = 0;

    // The texts of the fields, which are open, and the mode button, from the logic; then
    // what the screen shows of the logic beside them.
    void ToonVelden();
    virtual void ToonOverige() { }
    // The caption of the screen and of its window.
    void ZetTitel(const std::string& titel);
    void ZetModusKnop(int knop) { modusKnop_ = knop; }
    virtual void ZetFocus(int doel);
    // A focus target of the screen's own (above the buttons); false when it has none.
    virtual bool ZetEigenFocus(int /*doel*/) { return false; }
    // The caption of the field marked while the field has the focus, and its box unless
    // only the caption is meant. Without a mark colour the system's highlight colours.
    void Markeer(int veld, bool gemarkeerd, bool metVak = true);
    void ZetMarkeerKleur(QColor kleur) { markeerKleur_ = kleur; }
    // Shows the overlay over the field with the field's mask and text, and gives it the focus.
    void PlaatsOverlay(int veld, const std::string& tekst);
    // On closing the banner is cleared unless the screen says otherwise.
    void ZetBannerBijSluiten(bool wissen) { wisBanner_ = wissen; }

    // The events of the controls. The box's text is handed to the logic before each of
    // the field's handlers. True takes the event.
    virtual bool VeldKrijgtFocus(int /*veld*/) { return false; }
    virtual void VeldVerliestFocus(int /*veld*/) { }
    virtual bool VeldToets(int /*veld*/, QKeyEvent& /*event*/) { return false; }
    virtual void VeldLosgelaten(int /*veld*/, int /*toets*/) { }
    virtual void VeldKlik(int /*veld*/) { }
    virtual void OverlayFocus(bool /*krijgt*/) { }
    virtual bool OverlayToets(QKeyEvent& /*event*/) { return false; }
    virtual void OverlayLosgelaten(int /*toets*/) { }
    // The drop-down list and its edit line count as one.
    virtual bool KeuzeFocus(bool /*krijgt*/, QEvent& /*event*/) { return false; }
    virtual bool KeuzeToets(QKeyEvent& /*event*/) { return false; }
    // A key on a button (Tab passes on); a click is Enter. Alt with a button's letter
    // moves the focus to that button and presses nothing, so the Enter typed after it
    // presses the button instead of answering a question the button asks.
    virtual void KnopToets(int /*knop*/, int /*toets*/) { }

    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<KaartVeld> velden_;
    KaartVelden* kaart_ = nullptr;
    int modusKnop_ = -1;
    std::optional<QColor> markeerKleur_;
    bool geladen_ = false;
    bool wisBanner_ = true;
    bool roodPiept_ = false;
    std::vector<int> gevraagdeFocus_; // moves asked for and not made yet, in order
    bool isKeuze(const QObject* object) const;
    bool knopEvent(int knop, QKeyEvent& event);
    // The enabled, visible button whose letter (after the "&" of its caption) Alt with a
    // letter names; null for any other key.
    QPushButton* knopMetAlt(const QKeyEvent& event) const;
    // Makes the focus moves asked for so far; false when there were none.
    bool maakFocusAf();
};

// A message box with OK.
void MeldingVenster(const std::string& tekst);

// A card's environment on its screen: the banner through the main window, the focus and
// closing through the screen; the card's own requests are left to `Basis`.
template <class Basis> class SchermKaartMelder : public Basis {
public:
    explicit SchermKaartMelder(KaartScherm& scherm, bool sluitLater = false)
        : scherm_(scherm)
        , sluitLater_(sluitLater)
    {
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(
            tekst, rood ? tkr::Rood : tkr::Groen, rood ? tkr::Wit : tkr::Zwart, rood && scherm_.RoodPiept());
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    void Melding(const std::string& tekst) override { MeldingVenster(tekst); }
    std::string BannerTekst() const override { return Hoofdvenster().PanelText(3); }
    void Focus(int doel) override { scherm_.VraagFocus(doel); }

protected:
    bool sluitScherm() override { return scherm_.SluitKaart(sluitLater_); }
    KaartScherm& scherm_;

private:
    bool sluitLater_;
};

} // namespace tkr::lijsten
