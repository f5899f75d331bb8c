// An adventure host that keeps everything in memory: for the authoring tool, tests and fuzzing.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "custom/AdventureHost.h"

class AdventureRecorder : public AdventureHost {
  public:
    std::int64_t GetVariable(std::string_view name, bool stored) override;
    void SetVariable(std::string_view name, std::int64_t value, bool stored) override;
    void ShowWalkError(const std::string& message) override { errors.push_back(message); }
    void ShowReadout(const std::string& message) override { readouts.push_back(message); }
    void Log(const std::string& line) override { log.push_back(line); }
    void GUIStuffOff() override { guiOn = false; }
    void GUIStuffOn() override { guiOn = true; }
    void SetLocation(const std::string& to) override { location = to; }
    void PlayEffect(Effects effect) override { effects.push_back(effect); }
    void PlaySound(Sounds sound) override { sounds.push_back(sound); }
    void AddItem(Items item, const std::string& displayName) override;
    void RemoveItem(Items item) override;
    void EndAdventure(const std::string& trackingWord, const std::string& text) override {
        ending = {trackingWord, text};
    }
    bool HasEnded() const override { return ending.has_value(); }

    // Keys as the adventure writes them (one adventure, so no prefix is needed).
    std::map<std::string, std::int64_t> runData, saveData;
    std::vector<std::pair<Items, std::string>> items;  // the inventory row, left to right
    std::vector<std::string> errors, readouts, log;
    std::vector<Effects> effects;
    std::vector<Sounds> sounds;
    std::string location;
    bool guiOn = true;
    std::optional<std::pair<std::string, std::string>> ending;  // tracking word, text
};
