// The content check: loads the story content exactly as the game does and reports every
// authoring error with its file and page title.
#pragma once
#include <string>
#include <vector>

#include "game/Diagnostic.h"

struct ContentCheckOptions {
    std::string contentDir;               // empty: the game's own content folder
    std::vector<std::string> storyFiles;  // empty: every story file of contentDir
    // The whole game is being checked: every ending must be reachable, every page the game
    // itself goes to must exist, and every ending must be on exactly one sheet.
    bool wholeGame = true;
};

struct ContentCheckResult {
    Diagnostics diagnostics;
    size_t files = 0;
    size_t pages = 0;
    int errors = 0;
};

ContentCheckResult CheckContent(const ContentCheckOptions& options);

// The pages the game goes to by title whatever the content says, and why.
struct CodeNamedTitle {
    const char* title;
    const char* why;
};
const std::vector<CodeNamedTitle>& CodeNamedTitles();
