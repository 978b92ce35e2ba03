#include "platform/ui/Toepassing.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Screen tests run headless unless a display is asked for explicitly.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program's own application object: what a handler throws is caught as in the
    // program, and a key press is one press for every handler it reaches.
    tkr::ui::Toepassing app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
