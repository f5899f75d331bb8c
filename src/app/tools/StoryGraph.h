// The story's pages as a graph, for the walkthrough search: from each page, in each episode,
// which run keys some page still ahead can read, and which endings lie ahead at all.
#pragma once
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/Endings.h"
#include "game/SaveRecord.h"

class StoryNode;

class StoryGraph {
  public:
    // `alwaysRead`: keys the game's own code reads (deciders, the controller); they are never
    // left out, wherever the run stands.
    StoryGraph(const std::vector<StoryNode*>& pages, const std::set<std::string>& alwaysRead);

    // Whether a run standing on `page` with this run data can still meet a page that reads
    // `key` (an option's requirement or expiry). A key the story cannot read any more changes
    // nothing that follows.
    bool Live(const StoryNode* page, const SaveMap& run, const std::string& key) const;
    // Whether some run from here can still end on `ending`.
    bool CanEnd(const StoryNode* page, const SaveMap& run, Endings ending) const;

  private:
    // The episode a run plays, which decides the options offered and where the day ends:
    // one bit each for the Christmas, hotdog and detective episodes, and one for a run that
    // set one of the keys after which the detective's basking in the sun may interrupt.
    static constexpr int kEpisodes = 16;
    static int EpisodeOf(const SaveMap& run);
    int NodeOf(const StoryNode* page, const SaveMap& run) const;

    std::set<std::string> alwaysRead_;
    std::unordered_map<std::string, uint32_t> keyIds_;
    std::unordered_map<const StoryNode*, int> pageIds_;
    size_t words_ = 0;
    std::vector<uint64_t> live_;  // words_ per (page, episode)
    std::vector<std::bitset<128>> endings_;
    std::vector<bool> open_;  // a page whose way on the graph cannot follow: everything counts
};
