// `quibb` plays the desktop build unless the command line names the phone or the web build.
#include <gtest/gtest.h>

#include "app/PlatformFamily.h"

TEST(PlatformFamily, DesktopByDefaultAndEachNameItsFamily) {
    EXPECT_EQ(PlatformFamilyFromName(kDefaultPlatformName), OS::WindowsAndOther);
    const struct {
        const char* name;
        std::optional<OS> family;
    } cases[] = {{"desktop", OS::WindowsAndOther}, {"mobile", OS::Mobile}, {"web", OS::Web},
                 {"Mobile", std::nullopt},         {"", std::nullopt},     {"phone", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PlatformFamilyFromName(c.name), c.family) << c.name;
}
