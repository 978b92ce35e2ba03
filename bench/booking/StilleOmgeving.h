#pragma once
// The booking screen around the line editor, for the benchmarks: it keeps the banner
// and shows nothing.
#include "bookkeeping/booking/editor/BoekingsEditor.h"

#include <string>

namespace tkrbench {

class StilleBoekOmgeving : public tkr::boeking::BoekOmgeving {
public:
    void Mededeling(const std::string& t, long, long, bool) override { banner = t; }
    void VerwijderMededeling() override { banner.clear(); }
    std::string Banner() const override { return banner; }
    std::string banner;
};

} // namespace tkrbench
