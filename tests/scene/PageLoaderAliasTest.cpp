// Story pages that share their options through YAML aliases: a few shared lists load as
// written, and a file whose aliases would multiply into far more options than it holds stops
// with an error on the line instead of filling memory.
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scene/PageLoader.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"
#include "support/TempDir.h"

namespace {

struct PageLoaderAliases : ::testing::Test {
    void SetUp() override { StoryParent::ResetStatics(); }
    void TearDown() override { StoryParent::ResetStatics(); }
    testing_support::TempDir dir;
    eng::HeadlessRunner runner{eng::HeadlessOptions{dir.path()}};
    eng::Scene scene{runner.services(), "pages"};
};

// `pages` page entries, each an alias of one page whose options are a list of `options`.
std::string SharedOptions(int pages, int options) {
    std::string text = "shared: &opts\n";
    for (int i = 0; i < options; ++i)
        text += "  - {displayText: \"Go " + std::to_string(i) + "\", transition: P0}\n";
    text += "pages:\n";
    for (int i = 0; i < pages; ++i)
        text += "  - {title: P" + std::to_string(i) + ", myText: Hi, myOptions: *opts}\n";
    return text;
}

bool Has(const Diagnostics& found, const std::string& code) {
    for (const Diagnostic& d : found)
        if (d.code == code) return true;
    return false;
}

TEST_F(PageLoaderAliases, AFewPagesSharingOneListOfOptionsLoadAsWritten) {
    const LoadedPages loaded = LoadPages(scene, nullptr, SharedOptions(4, 3), "shared.yaml");
    EXPECT_TRUE(loaded.diagnostics.empty()) << loaded.diagnostics.front().ToString();
    ASSERT_EQ(loaded.pages.size(), 4u);
    for (const PageOrigin& p : loaded.pages) EXPECT_EQ(p.page->myOptions.size(), 3u);
}

TEST_F(PageLoaderAliases, AliasesThatMultiplyPastTheFilesSizeStopTheFileOnTheLine) {
    // Three hundred pages, each naming the same three hundred options: ninety thousand
    // options from a file of a few thousand lines' worth of bytes.
    const std::string text = SharedOptions(300, 300);
    const LoadedPages loaded = LoadPages(scene, nullptr, text, "bomb.yaml");
    ASSERT_TRUE(Has(loaded.diagnostics, "page.too-many-aliases"));
    for (const Diagnostic& d : loaded.diagnostics) {
        if (d.code != "page.too-many-aliases") continue;
        EXPECT_GT(d.line, 300);  // on a page entry, below the shared list
        EXPECT_EQ(d.file, "bomb.yaml");
    }
    std::size_t options = 0;
    for (const PageOrigin& p : loaded.pages) options += p.page->myOptions.size();
    EXPECT_LE(options, text.size());
}

}  // namespace
