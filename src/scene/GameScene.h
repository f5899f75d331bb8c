// Builds the game's two scenes: the loader and the game scene with every panel and page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/Diagnostic.h"

class SpeechSynthesiser;

struct GameSceneConfig {
    std::vector<std::string> storyFiles;  // YAML page files; empty: every file of content/story
    std::string soundPresets;             // empty: content/sounds/presets.yaml; "-": no sounds
    bool personalisedNames = false;
    bool voiceOver = false;  // speak page lines with espeak-ng (the game turns it on)
    // Speaks page lines instead of espeak-ng (tests); set, it turns the lines on too.
    std::function<std::unique_ptr<SpeechSynthesiser>()> voice;
};

// The story files the game ships, in a stable order.
std::vector<std::string> ShippedStoryFiles(const std::string& contentDir);
// The curated adventures shipped with the game, as text resource names ("adventures/x.txt").
std::vector<std::string> CuratedAdventureNames(const std::string& contentDir);

// Builds the game scene into `scene`. Problems with the content are returned; with errors
// among them the game must not start.
Diagnostics BuildGameScene(eng::Scene& scene, const GameSceneConfig& config);

// Registers scene 0 (the loader) and scene 1 (the game) with the engine. Diagnostics of the
// game scene's content land in `diagnostics` each time it is built.
void RegisterGameScenes(eng::Engine& engine, GameSceneConfig config, Diagnostics& diagnostics);
