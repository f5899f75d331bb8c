// Writes large, valid adventures from a seed, so parse and walk speeds can be timed on the same
// text.
#pragma once
#include <cstdint>
#include <string>

// `sections` sections, each with a story line, two set/add commands, a variable check whose
// first branch offers three choices (one with a requirement), and navigate commands to
// other sections. The same seed always gives the same text.
std::string GenerateAdventure(int sections, std::uint32_t seed = 20240601);
