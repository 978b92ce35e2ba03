#pragma once
// The dictionary tool: three buttons run the word pages, the letter pages and the
// renumbering of the register; "Afsluiten" stops a running word-page run, or closes.
#include "common/state/Sluiten.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace tkr::woordenboek {
class Generator;
}

namespace tkr::onderhoud {

// A run lets the events run beside it (its stop is a click): the screen does not close
// while one runs.
class frmWoordenBoek : public QWidget, public SluitVraag {
public:
    explicit frmWoordenBoek(QWidget* parent = nullptr);
    ~frmWoordenBoek() override;

    QPushButton* Command1 = nullptr; // "Individueel"
    QPushButton* Command2 = nullptr; // "Per Letter"
    QPushButton* Command3 = nullptr; // "Herindexen"
    QPushButton* cmdAfsluiten = nullptr;
    QLabel* Label1 = nullptr;

    // The stop flag: 0, or -1 once "Afsluiten" asked a run to stop.
    int Stop() const { return stop_; }

    bool MagNuSluiten() const override { return !bezig_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Scherm;
    void cmdAfsluiten_Click();
    void Loop(void (woordenboek::Generator::*run)());

    int stop_ = 0;
    bool bezig_ = false;
    std::unique_ptr<Scherm> omgeving_;
    std::unique_ptr<woordenboek::Generator> generator_;
};

} // namespace tkr::onderhoud
