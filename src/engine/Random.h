// Uniform random numbers; tests seed them so a run can be replayed.
#pragma once
#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();                    // 64 random bits
    float Value();                      // [0, 1)
    float Range(float min, float max);  // [min, max)
    int Range(int min, int max);        // [min, max); min when max <= min

  private:
    uint64_t s_[4];
};

}  // namespace eng
