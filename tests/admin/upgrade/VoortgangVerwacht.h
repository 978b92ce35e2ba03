#pragma once
// What every door that adapts an administration shows, as the headless main window
// records it.
#include "admin/upgrade/DatabaseAanpassen.h"
#include "common/state/MainWindowPort.h"

#include <gtest/gtest.h>

namespace tkrtest {

// The upgrade ran as every door runs it (at least once): the bar from 0 to full, never
// going back, while the banner asked for patience, and then away.
inline void verwachtAanpassingMetVoortgang()
{
    const auto& v = tkr::HeadlessHoofdvenster().voortgangen;
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.back().promille, -1);
    int vorige = -1;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].promille < 0) {
            EXPECT_EQ(vorige, 1000) << "the bar went away before it was full, at " << i;
        } else {
            EXPECT_EQ(v[i].banner, tkr::admin::kMeldingAanpassen) << i;
            EXPECT_TRUE(vorige < 0 ? v[i].promille == 0 : v[i].promille >= vorige) << i;
        }
        vorige = v[i].promille;
    }
}

} // namespace tkrtest
