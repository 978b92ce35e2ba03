#pragma once
// A screen's controls as layout data: one row per control with its kind, name, array
// index, rectangle in twips, caption and visibility, built onto the screen by one call.
// Sizes come from twips through TwipsNaarPixels only.
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class QObject;
class QPushButton;
class QWidget;

namespace tkr::ui {

enum class Soort {
    Knop, // QPushButton
    Label, // QLabel
    Tekstvak, // QLineEdit
    Lijst, // QListWidget
    Keuzelijst, // QComboBox
    Voortgang, // QProgressBar
    Eigen, // made by the screen (a grid, for example); the table only places it
};

struct Besturing {
    Soort soort;
    const char* naam;
    int index; // array index; -1 for a single control
    int links, boven, breedte, hoogte; // twips
    const char* opschrift = "";
    bool zichtbaar = true;
};

struct SchermOntwerp {
    const char* naam; // the screen's form name
    const char* titel; // caption
    int breedte, hoogte; // twips, the screen's inner area
    std::span<const Besturing> besturingen;
    // A fixed dialog border without minimise, maximise and close buttons.
    bool zonderVensterknoppen = false;
    // The font size the places and sizes were designed for (points).
    double punten = 8;
};

// Twips to pixels on the screen, and a rectangle of twips.
QRect Twips(int links, int boven, int breedte, int hoogte);

// The controls made by BouwScherm, by name and index ("Command1", 2).
class Besturingen {
public:
    QWidget* operator()(const std::string& naam, int index = -1) const;
    template <class T> T* Neem(const std::string& naam, int index = -1) const
    {
        return static_cast<T*>((*this)(naam, index));
    }
    void Zet(const std::string& naam, int index, QWidget* w) { lijst_[{ naam, index }] = w; }
    // The button array `naam` from 0 to n - 1, each watched by `filter` (when given)
    // and running `klik` with its index when clicked.
    std::vector<QPushButton*> Knoppen(QObject* filter, int n, const std::function<void(int)>& klik,
        const std::string& naam = "Command1") const;

private:
    std::map<std::pair<std::string, int>, QWidget*> lijst_;
};

// Makes the screen's controls from its table, names them ("Command1_2" for an array
// element), places them, and gives the screen its caption and its designed size (which
// the main window reads back with OntwerpGrootte). Rows of kind Eigen are made by `maak`.
using MaakEigen = std::function<QWidget*(const Besturing&, QWidget* ouder)>;
Besturingen BouwScherm(QWidget* scherm, const SchermOntwerp& ontwerp, const MaakEigen& maak = {});

// The designed size of a screen whose layout is not a table (twips), and the size read
// back in pixels; an invalid size when the screen declared none.
void ZetOntwerpGrootte(QWidget* scherm, int breedte, int hoogte);
QSize OntwerpGrootte(const QWidget* scherm);
// Fixes a screen at its designed size; a screen laid out by a Qt layout gets at least
// what its layout needs (its fonts may be larger than the design's). Returns the size.
QSize ZetVasteGrootte(QWidget* scherm);

// A screen whose window has only a title bar: no minimise, maximise or close button.
void ZetZonderVensterknoppen(QWidget* scherm);
bool ZonderVensterknoppen(const QWidget* scherm);

} // namespace tkr::ui
