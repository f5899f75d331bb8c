// The sound names content files use: every value round-trips, and misspellings are refused.
#include <gtest/gtest.h>

#include "game/Sounds.h"

// Checks the two-way mapping between sound values and their names by walking all values from 0 to
// kSoundCount - 1, then pins a few numbers and tries inputs that must give nothing.
TEST(Sounds, EveryValueRoundTripsThroughItsName) {
    for (int32_t v = 0; v < kSoundCount; ++v) {
        const auto sound = static_cast<Sounds>(v);
        const std::string_view name = SoundName(sound);
        ASSERT_FALSE(name.empty()) << v;
        EXPECT_EQ(SoundFromName(name), sound) << name;
    }
}

TEST(Sounds, ValuesTheControllerSingsOutKeepTheirNumbers) {
    // A value inserted or removed in the middle of the enum shifts those after it; samples spread
    // from the first to 156 catch this.
    const std::pair<Sounds, int32_t> fixed[] = {
        {Sounds::NONE, 0},
        {Sounds::Flashlight, 1},
        {Sounds::TechnoVuz, 12},
        {Sounds::OpenBox, 38},
        {Sounds::BiteBottle, 49},
        {Sounds::Footstep, 78},
        {Sounds::FootstepsConcrete, 84},
        {Sounds::FootstepsMarketingAgency, 108},
        {Sounds::TechnoSwallow, 156},
    };
    for (const auto& [sound, value] : fixed)
        EXPECT_EQ(static_cast<int32_t>(sound), value) << SoundName(sound);
    EXPECT_EQ(SoundName(Sounds::FootstepsMarketingAgency), "FootstepsMarketingAgency");
}

TEST(Sounds, UnknownNamesAndNumbersGiveNothing) {
    // Matching is exact: case, a trailing space, a qualified name and a number in digits all fail.
    for (const char* name : {"", "footstep", "Footsteps", "TechnoSwallow ", "Sounds::Key", "157"}) {
        EXPECT_EQ(SoundFromName(name), std::nullopt) << name;
    }
    // kSoundCount is one past the last value, so it and -1 test both edges of the range.
    EXPECT_TRUE(SoundName(static_cast<Sounds>(kSoundCount)).empty());
    EXPECT_TRUE(SoundName(static_cast<Sounds>(-1)).empty());
}
