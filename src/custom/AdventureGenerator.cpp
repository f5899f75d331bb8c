// Writes large, valid adventures from a seed, so parse and walk speeds can be timed on the same
// text.
#include "custom/AdventureGenerator.h"

#include <array>
#include <charconv>
#include <random>
#include <string_view>

namespace {

// The table's size goes into the draw, so adding, removing or reordering entries here or in kMoods
// changes the text a seed gives.
constexpr std::array<std::string_view, 6> kPlaces = {
    "a broom cupboard",         "the gift shop",    "a suspiciously warm corridor", "the duck pond",
    "an office with no chairs", "the roof, somehow"};
constexpr std::array<std::string_view, 4> kMoods = {"ambition and old socks", "regret",
                                                    "fresh paint and panic", "soup"};

class Writer {
  public:
    explicit Writer(std::uint32_t seed) : random_(seed) {}
    // mt19937's sequence is fixed by the standard; distributions are not, so none is used.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    // The result needs no error check: the largest 32-bit value has ten digits and the buffer
    // holds sixteen.
    void Number(std::uint32_t value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, static_cast<size_t>(end - digits));
    }
    // Headers and navigate targets both go through here, so they match: 0 gives default, 3 gives
    // s3.
    void Section(std::uint32_t index) {
        if (index == 0) {
            out += "default";
            return;
        }
        out += 's';
        Number(index);
    }
    std::string out;

  private:
    std::mt19937 random_;
};

}  // namespace

std::string GenerateAdventure(int sections, std::uint32_t seed) {
    Writer w(seed);
    // Zero or less still gives one section, so there is always a [default] to start from.
    const std::uint32_t count = sections > 0 ? static_cast<std::uint32_t>(sections) : 1;
    w.out.reserve(static_cast<std::size_t>(count) * 480 + 200);
    w.out += "[properties]\ntitle=Generated Peril\nauthorname=Bench\ntime=40\n\n";
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each draw stands in its own statement, which fixes their order. Moving or adding one
        // shifts every later draw and changes the text for all seeds.
        const std::uint32_t gold = w.Below(5);
        w.out += '[';
        w.Section(i);
        w.out += "]\n";
        w.out += "Quibb enters ";
        w.out += kPlaces[w.Below(kPlaces.size())];
        w.out += ", room ";
        w.Number(i);
        w.out += ", which smells of ";
        w.out += kMoods[w.Below(kMoods.size())];
        w.out += ".\n{set gold ";
        w.Number(gold);
        w.out += "}\n{add visits 1}\nQuibb checks his pockets.\n~{gold ";
        // Drawn from 0 to 4 like the gold set above, so the branch holds only when the two agree;
        // otherwise the bare ~ branch further down is taken.
        w.Number(w.Below(5));
        w.out += "}\n\tGold! Quibb feels briefly rich.\n\tWhere now?\n\t`Go north {visits ";
        w.Number(1 + w.Below(3));
        w.out += "}\n\t\tThe door creaks in a judgemental way.\n\t\t{navigate ";
        // Always below count, so the target exists, though it may be this same section.
        w.Section(w.Below(count));
        w.out += "}\n\t`Go south\n\t\tA duck glares at Quibb.\n\t\t{navigate ";
        w.Section(w.Below(count));
        w.out += "}\n";
        if (w.Below(2) == 0) {
            w.out += "\t`Stay put\n\t\tQuibb waits. Nothing happens, loudly.\n\t\t{navigate ";
            // Leads back to its own section, where visits goes up by one each time.
            w.Section(i);
            w.out += "}\n";
        }
        w.out += "~\n\tNo gold. Quibb sighs theatrically.\n\t{navigate ";
        w.Section(w.Below(count));
        w.out += "}\n\n";
    }
    return w.out;
}
