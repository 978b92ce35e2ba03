#pragma once
// The splash screens of both products, the computer-name setting of the service product,
// the test-administrations tool and the computer-name check.
#include <QWidget>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr {

class SplashScherm : public QWidget {
public:
    // service: the service-planning product's splash (frmSplashZEPT), else frmSplashTKR.
    explicit SplashScherm(bool service, QWidget* parent = nullptr);
    QFrame* Frame1 = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblWarning[2] = {};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;

    void Afsluiten();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    bool service_;
};

// The two products' splash screens, each opened by its own name.
class frmSplashTKR : public SplashScherm {
public:
    explicit frmSplashTKR(QWidget* parent = nullptr)
        : SplashScherm(false, parent)
    {
    }
};

class frmSplashZEPT : public SplashScherm {
public:
    explicit frmSplashZEPT(QWidget* parent = nullptr)
        : SplashScherm(true, parent)
    {
    }
};

class frmComputerNaam : public QWidget {
public:
    explicit frmComputerNaam(QWidget* parent = nullptr);
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

    void Afsluiten();

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
};

class frmTestDirectories : public QWidget {
public:
    explicit frmTestDirectories(QWidget* parent = nullptr);
    QPushButton* Command1[3] = {};

    // Fills the administrations folder with the copies demo1 to demo2000 of DEMO; false
    // (with a banner) when a copy could not be made.
    bool MaakTestDirectories();
    void VerwijderTestDirectories();

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
};

// -1 when the name, less its last character, is this computer's name less its last
// character; 0 with a banner otherwise.
int16_t ControleerComputerNaam(const std::string& naam);

// Registers the shell's own screens with the menus.
void RegistreerShellSchermen();

} // namespace tkr
