#pragma once
// A screen that books on a journal, whose difference a test sets: the leave checks ask
// the open screens for it.
#include "shell/menu/OpenDagboek.h"

#include <QWidget>

namespace tkrtest {

class DagboekStandIn : public QWidget, public tkr::menu::BoektOpDagboek {
public:
    const tkr::Boekingsdagboek& Dagboek() const override { return dagboek; }
    tkr::Money Dagboekverschil() const override { return verschil; }
    tkr::Boekingsdagboek dagboek;
    tkr::Money verschil;
};

} // namespace tkrtest
