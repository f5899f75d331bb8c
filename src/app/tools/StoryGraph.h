// The story's pages as a graph, for the walkthrough search: from each page, in each episode,
// which run keys still matter to the endings the search wants, and which endings lie ahead.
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

    // The endings still wanted (at first: every one). An option's key matters on a page only
    // where its value changes what a run can still reach from there: one of these endings, or
    // a page that writes a key that matters. A greeting that only changes on a return, or a
    // pick-up whose item nothing wanted asks for, is no news to the search.
    void Want(const std::set<Endings>& wanted);

    // Whether a run standing on `page` with this run data can still meet a page where `key`
    // (an option's requirement or expiry) matters. Elsewhere the key changes nothing wanted.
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

    // What a run can meet, as bits: the endings (one bit each, by number) and, after them,
    // every (key, value) some option writes.
    static constexpr size_t kEndingBits = 128;
    using Bits = std::vector<uint64_t>;

    // One way on from a page in one episode: an offered option (with what gates it), or the
    // end of the day and the sun, which any press may bring.
    struct Way {
        int32_t needs = -1;    // the key id of the requirement, or -1
        int64_t value = 0;     // the value it must hold
        int32_t expires = -1;  // the key id of the expiry, or -1
        Bits reach;            // what this way meets without coming back to its page
        Bits strict;           // the same through ungated options only
    };
    // A page whose own code chooses among targets by these keys.
    struct Decided {
        std::vector<int32_t> keys;
        std::vector<Bits> reaches;  // what each target it may choose meets
        std::vector<Bits> strict;   // the same through ungated options only
    };

    std::set<std::string> alwaysRead_;
    std::unordered_map<std::string, uint32_t> keyIds_;
    std::vector<std::set<int64_t>> keyValues_;    // per key id: the values a run can give it
    std::vector<std::vector<size_t>> writeBits_;  // per key id: the bits of its writes
    std::unordered_map<const StoryNode*, int> pageIds_;
    size_t words_ = 0, keyWords_ = 0;
    std::vector<std::vector<int>> next_;
    std::vector<std::vector<Way>> ways_;             // per node, only where some way is gated
    std::vector<Decided> decided_;                   // per node
    std::vector<std::bitset<kEndingBits>> endings_;  // per node: the endings ahead
    std::vector<bool> open_;      // a page whose way on the graph cannot follow: everything counts
    std::vector<uint64_t> live_;  // keyWords_ per node
};
