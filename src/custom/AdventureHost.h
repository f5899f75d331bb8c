// What an adventure's commands reach outside the adventure: variables, items, sounds, screens.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Effects.h"
#include "game/Items.h"
#include "game/Sounds.h"

// The story controller plays this part in the game; tools and tests use a recorder
// (AdventureRecorder) that keeps everything in memory.
class AdventureHost {
  public:
    virtual ~AdventureHost() = default;

    // The adventure's own variables: `stored` picks the save data over the run data. Keys
    // get the adventure's prefix, so adventures never see each other's variables.
    virtual std::int64_t GetVariable(std::string_view name, bool stored) = 0;
    virtual void SetVariable(std::string_view name, std::int64_t value, bool stored) = 0;

    // A line the walk cannot get past: the story screen's special readout line, or the
    // editor's message line while the editor is open.
    virtual void ShowWalkError(const std::string& message) = 0;
    // The story screen's special readout line.
    virtual void ShowReadout(const std::string& message) = 0;

    virtual void Log(const std::string& /*line*/) {}
    virtual void GUIStuffOff() {}
    virtual void GUIStuffOn() {}
    virtual void SetLocation(const std::string& /*location*/) {}
    virtual void PlayEffect(Effects /*effect*/) {}
    virtual void PlaySound(Sounds /*sound*/) {}
    virtual void AddItem(Items /*item*/, const std::string& /*displayName*/) {}
    virtual void RemoveItem(Items /*item*/) {}
    // "{end NAME TEXT}": the run moves to the summary page, which records the ending.
    virtual void EndAdventure(const std::string& /*trackingWord*/, const std::string& /*text*/) {}
    // An end command was met in this step: the walk goes no further.
    virtual bool HasEnded() const { return false; }
};
