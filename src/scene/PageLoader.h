// Reads story pages from YAML content files and builds them into a scene.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Display.h"
#include "engine/Scene.h"
#include "game/Diagnostic.h"

class StoryNode;

struct PageOrigin {
    StoryNode* page = nullptr;
    std::string file;
    int line = 0;
};

struct LoadedPages {
    std::vector<PageOrigin> pages;  // in file order
    Diagnostics diagnostics;
};

// Builds every page of the text (named `file` in messages) as a child of `parent`. Pages whose
// fields are wrong are still built as far as possible, so one run reports every problem.
LoadedPages LoadPages(eng::Scene& scene, eng::GameObject* parent, std::string_view text,
                      const std::string& file);

// Checks that need all pages: repeated titles, targets that name no page, decider fields that
// name other pages, and what each decider needs of its own options.
void CheckPages(const std::vector<PageOrigin>& pages, Diagnostics& out);

// Options that lead somewhere other than a page: the controller's special targets.
bool IsSpecialTarget(std::string_view target);

// A page's text object: the block hangs from the top of the screen's story area, so a long
// page grows down towards the option buttons instead of under them.
eng::TextDisplay& AddPageText(eng::Scene& scene, eng::GameObject& page);
