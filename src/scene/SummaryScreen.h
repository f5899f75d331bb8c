// Builds the end-of-run screen: the summary's data, announcements, menu, counter and sheets.
#pragma once
#include "engine/Scene.h"
#include "game/Diagnostic.h"

class StoryParent;

// Call once the story pages are loaded (the summary page is one of them). `shippedContent`:
// the game's own story files are loaded, so the summary page must be among them and problems
// in the sheet and reward files are reported.
void BuildSummaryScreen(eng::Scene& scene, StoryParent& sp, bool shippedContent,
                        Diagnostics& diagnostics);
