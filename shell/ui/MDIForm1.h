#pragma once
// The main window: the one top-level window of the program. Every screen, the home screen
// of the running product included, is a child window in its work area. It carries the
// menus of both products, the status bar with the banner in panel 3, and the product
// switch Tag that the home screen writes when it loads.
#include "common/state/MainWindowPort.h"
#include "schermnamen/Boekhouding.h"
#include "shell/menu/Menus.h"

#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

namespace tkr {

class GridHoofdvenster;
class StatusPanel;

class MDIForm1 : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    // startScherm: the home screen that the load opens (schermnaam::Boekhouding for
    // TKR2010, schermnaam::ServicePlanning for ZEPT2010).
    explicit MDIForm1(std::string startScherm = schermnaam::Boekhouding);
    ~MDIForm1() override;

    // The running main window, or nullptr.
    static MDIForm1* Instance();

    // Start-up: the load (centre, open the home screen, whose load sets the product),
    // the initialisation (lay out the home screen), then the window is shown.
    void Start();

    // ---- what screens and common routines use ----
    void Mededeling(
        const std::string& lcltekst, long lclachtergrondkleur, long lclvoorgrondkleur, int intbeep) override;
    void VerwijderMededeling() override;
    Product HuidigProduct() const override { return product_; }
    std::string PanelText(int index) const override;
    void SetPanelText(int index, const std::string& text) override;
    void ToonAdministratieKiezer() override;
    void ToonBoekhouding() override;
    void OpenScherm(const std::string& naam) override;
    void OpenSchermMet(const std::string& naam, const std::function<void()>& toon) override;
    void DoEvents() override;
    void ZetVoortgangOpPanel3(QProgressBar& balk) override;
    void ZetVoortgangsbalk(QProgressBar* balk) override { voortgangsbalk_ = balk; }
    QProgressBar* Voortgangsbalk() const override { return voortgangsbalk_; }
    void ToonVoortgang(int promille) override;
    void VerbergVoortgang() override;

    // Paints text into a status panel (align 0 left, 1 right, 2 centred).
    void PanelText(int Index, const std::string& aText, long bkColor, long fgColor, int lAlign);
    // Shows the menu groups of the running product.
    void ToonMenuItems();

    // Only a home screen's load writes the switch.
    void ZetProduct(Product product) { product_ = product; }
    std::string Caption() const;
    void Caption(const std::string& caption);

    QAction* Menu(const std::string& name) const;
    QMenu* MenuGroep(const std::string& name) const;
    StatusPanel* Panel(int index) const;
    QMdiArea* Werkblad() const { return area_; }
    int Beeps() const { return beeps_; }

    // ---- screens ----
    // Screens are registered with the menus (menu::RegistreerScherm) and shown by
    // menu::ToonScherm as a sub-window whose widget carries the screen's name.
    QMdiSubWindow* ToonScherm(const std::string& naam);
    QMdiSubWindow* GeladenScherm(const std::string& naam) const;

    // "Afsluiten": ends the program as the window's close does (closeEvent).
    void mnuAfsluiten_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The end of the process once shutdown can no longer be refused.
    virtual void EindeProces();

private:
    QPointer<QProgressBar> voortgangsbalk_;
    // The bar ToonVoortgang shows (the home screen's, or one of the window's own while
    // no home screen gave one).
    QPointer<QProgressBar> getoondeVoortgang_;
    QPointer<QProgressBar> eigenVoortgang_;
    void MDIForm_Load();
    void MDIForm_Initialize();
    void MDIForm_Activate();
    void MaakMenus();
    void KoppelShell();
    void ZetPanelBreedtes();
    void VulWerkblad(QMdiSubWindow* scherm);
    void StatusBar1_PanelClick(int index);
    // The busy screen in front of the home screen that came forward, once the events of now
    // have run and no mouse button is held: a click that brought the home screen forward
    // ends on it first (a button there opens its screen, which stays in front).
    void ZetBezigSchermVoorThuis();

    std::string startScherm_;
    std::unique_ptr<GridHoofdvenster> gridVenster_;
    Product product_ = Product::Geen;
    QMdiArea* area_ = nullptr;
    StatusPanel* panels_[3] = {};
    std::map<std::string, QAction*> menus_;
    std::map<std::string, QMenu*> groepen_;
    int beeps_ = 0;
    // The F1 press whose page the main window looks after once the screen had it.
    uint64_t f1Druk_ = 0;
    // The home screen's sub-window that came forward while a screen is busy.
    QPointer<QMdiSubWindow> thuisVoorBezig_;
};

} // namespace tkr
