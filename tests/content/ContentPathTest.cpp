// The programs' content lookup: a named folder must really be content, and without one the
// content is found beside the running program (the build's link in a build folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentPath.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(ContentPath, ANamedFolderIsUsedOnlyWhenItHoldsStoryPages) {
    TempFolder scratch;
    const fs::path content = fs::path(scratch.path()) / "content";
    const fs::path empty = fs::path(scratch.path()) / "empty";
    fs::create_directories(content / "story");
    fs::create_directories(empty);
    struct Case {
        std::string chosen, expected;
    } cases[] = {
        {content.string(), content.string()},
        {empty.string(), ""},                           // a folder, but not the game's
        {(content / "story" / "x.yaml").string(), ""},  // no such thing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindContentDir(c.chosen), c.expected) << c.chosen;
        EXPECT_EQ(ContentDirOrComplain(c.chosen, "test"), c.expected) << c.chosen;
    }
}

TEST(ContentPath, WithoutANameTheContentBesideTheProgramIsFound) {
    const std::vector<std::string> looked = ContentDirCandidates();
    ASSERT_EQ(looked.size(), 2u);
    // The test program runs from the build folder, where the build links the checkout's content.
    const std::string found = FindContentDir();
    EXPECT_EQ(found, looked[1]);
    EXPECT_TRUE(fs::equivalent(found, QUIBB_CONTENT_DIR));
    // An installed layout one folder up from the programs comes first.
    EXPECT_EQ(fs::path(looked[0]).filename(), "quibb");
}
