#pragma once
// The free information text of a debtor, creditor or other relation: a text file in the
// administration's folder, named after the relation's kind and number.
#include "shell/menu/Opening.h"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace tkr {

// The kind letter ("D", "C", "S") by the command code of the screen that opens the text
// and, while booking, the kind of the card that opens it; empty for none.
std::string InfoTekstSoort(std::string_view opdracht, const std::string& boekRelatieSoort);
// The relation's file for the card's number text; nothing when the number is no valid
// relation number or the file would lie outside the administration's folder.
std::optional<std::filesystem::path> InfoTekstBestand(const std::string& soort, const std::string& nummer);

// The tie a card hands the text it opens: the text fills it with itself and its file
// while it lives, so the card can close the text of a file it takes away.
struct InfoTekstBand {
    QPointer<QWidget> scherm;
    std::optional<std::filesystem::path> bestand;
};

// What the relation card hands the text it opens (schermnaam::InfoTekstVan): its kind's
// letter and what its number box holds; whether a click opened it with no question on the
// way (an Enter typed next, before anything else, is the keyboard's way to open it, not a
// line typed in it); the tie.
struct InfoTekstRelatie {
    std::string soort;
    std::string nummer;
    bool doorKlik = false;
    std::shared_ptr<InfoTekstBand> band {};
};

// The text of one relation. Text typed and not stored is its typed input: the text of
// another relation asks before it takes its place.
class frmInfoTekstScherm : public QWidget, public menu::HeeftOngeslagenInvoer {
public:
    frmInfoTekstScherm(const menu::Opening& opening, const InfoTekstRelatie& relatie, QWidget* parent = nullptr);
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1[2] = {};

    void Opslaan();
    bool NietOpgeslagen() const override;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Help(bool vanKnop);
    QPointer<QWidget> opener_; // the card's control that takes the focus back
    std::string opdracht_; // the command the text was opened under
    std::optional<std::filesystem::path> bestand_;
    QString opgeslagen_; // the text as read or stored
    // Opened by a click: a first Enter, before any other key or click in the text, is
    // taken as the key that opens it.
    bool enterOpent_ = false;
};

} // namespace tkr
