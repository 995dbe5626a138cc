// The menu's progress bar: the block of five missions around the current one.
#include "EconomyWorld.h"

#include <climits>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mission/SavedProgress.h"
#include "progression/LevelBarScript.h"

namespace economytest {
namespace {

// Blocks start at 1, 6, 11 and so on: first = (mission - 1) / 5 * 5 + 1 in whole numbers. Mission
// 7 gives 6 / 5 = 1 and so 6 to 10; mission 23 gives 21 to 25.
struct BarCase {
    int mission;  // the mission about to be played
    int first, last;
};

// EconomyTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelBar : public EconomyTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LevelBar, ShowsTheBlockWithPassedCurrentAndLockedMarkers) {
    const BarCase c = GetParam();
    // The store holds the level before the mission about to be played, so mission 1 is saved as 0.
    Set(SavedProgress::Level, c.mission - 1);
    LoadLevel();
    LevelBarScript* bar = world->FindObjectOfType<LevelBarScript>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->StartLevel, c.first);
    EXPECT_EQ(bar->endLevel, c.last);
    EXPECT_FLOAT_EQ(bar->slider->minValue, static_cast<float>(c.first));
    EXPECT_FLOAT_EQ(bar->slider->maxValue, static_cast<float>(c.last));
    // Near INT_MAX a float cannot tell neighbouring missions apart, so for those rows the exact
    // checks are the integer bounds, colours and number texts.
    EXPECT_FLOAT_EQ(bar->slider->value(), static_cast<float>(c.mission));
    for (int i = 0; i < 5; ++i) {
        const int a = c.first + i;
        const engine::Color want = a < c.mission    ? bar->CompleteColour
                                   : a == c.mission ? bar->InProgressColour
                                                    : bar->LockedColour;
        EXPECT_EQ(bar->BGImages[i]->color, want) << a;
        EXPECT_EQ(bar->LevelNumbers[i]->text, std::to_string(a));
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelBar,
                         ::testing::Values(BarCase{1, 1, 5}, BarCase{5, 1, 5}, BarCase{6, 6, 10}, BarCase{7, 6, 10},
                                           BarCase{23, 21, 25},
                                           // a saved "Level" at the top of the int range
                                           BarCase{INT_MAX, INT_MAX - 4, INT_MAX},
                                           BarCase{INT_MAX - 1, INT_MAX - 4, INT_MAX}));

}  // namespace
}  // namespace economytest
