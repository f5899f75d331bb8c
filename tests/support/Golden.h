// Compares a drawn frame with its stored golden picture, with a tolerance for font and
// rounding differences. QUIBB_UPDATE_GOLDEN=1 rewrites the stored pictures; a failing run
// leaves the actual frame beside the golden one as NAME.actual.png.
#pragma once
#if QUIBB_HAVE_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sdl/Image.h"
#include "platform/sdl/Png.h"

namespace testing_support {

struct FrameDifference {
    double meanError = 0;  // per channel, 0..255
    double farShare = 0;   // share of pixels with a channel off by more than 48
};

inline FrameDifference CompareFrames(const eng::sdl::Image& a, const eng::sdl::Image& b) {
    if (a.width != b.width || a.height != b.height) return {255, 1};
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int e = std::abs(static_cast<int>((a.px[i] >> shift) & 255) -
                                   static_cast<int>((b.px[i] >> shift) & 255));
            sum += e;
            worst = std::max(worst, e);
        }
        if (worst > 48) ++far;
    }
    return {sum / (a.px.size() * 3.0), static_cast<double>(far) / a.px.size()};
}

inline void ExpectMatchesGolden(const eng::sdl::Image& frame, const std::string& name) {
    const std::string golden = std::string(QUIBB_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("QUIBB_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(eng::sdl::WritePng(golden, frame));
        return;
    }
    auto expected = eng::sdl::ReadPng(golden);
    ASSERT_TRUE(expected) << "no golden picture " << golden
                          << " (run with QUIBB_UPDATE_GOLDEN=1 to make it)";
    const FrameDifference d = CompareFrames(frame, *expected);
    const bool ok = d.meanError < 2.0 && d.farShare < 0.01;
    if (!ok) eng::sdl::WritePng(std::string(QUIBB_GOLDEN_DIR) + "/" + name + ".actual.png", frame);
    EXPECT_TRUE(ok) << name << ": mean error " << d.meanError << ", far pixels " << d.farShare * 100
                    << " %";
}

}  // namespace testing_support
#endif
