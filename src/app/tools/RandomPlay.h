// Random play-testing: many runs of the real game with random options and random waits,
// one save carried across them as a player's would be, reporting where the story breaks.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/Endings.h"

class PlayDriver;

struct RandomPlayOptions {
    int runs = 100;
    uint64_t seed = 1;
    int maxChoices = 600;         // a run this long without an ending has lost its way
    float maxWaitSeconds = 2.0f;  // the longest pause before a press
    float arrivalSeconds = 20;    // how long a page may take to offer its options
    float skipChance = 0.02f;     // how often the in-game menu's "Skip" ends the day instead
};

struct StuckRun {
    int run = 0;                           // from 1
    std::string page;                      // where it got stuck
    std::string problem;                   // what happened
    std::vector<std::string> lastChoices;  // the option texts that led there, the last few
};

struct RandomPlayReport {
    int runs = 0;
    long choices = 0;
    std::map<Endings, int> endings;         // how many runs ended on each
    std::vector<std::string> neverVisited;  // page titles, sorted
    std::vector<StuckRun> stuck;
};

RandomPlayReport RandomPlay(PlayDriver& driver, const RandomPlayOptions& options);
