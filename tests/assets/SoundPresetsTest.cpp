// The preset file reader: how presets build on each other, and every mistake told with its line.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "assets/SoundBank.h"

namespace {

// A valid file: one beep per sound, two steps per set, a click. `replace` swaps the whole
// line of a sound ("" drops it); `extra` goes after the sounds.
std::string PresetText(const std::map<std::string, std::string>& replace = {},
                       const std::string& extra = "", const std::string& footsteps = "") {
    std::string text =
        "layers:\n"
        "  beep: &beep {wave: sine, frequency: 440, length: 0.05}\n"
        "templates:\n"
        "  blank: {layers: [{base: beep}]}\n"
        "sounds:\n";
    // Counting starts at 1 because value 0 is NONE, which takes no preset; the file needs one line
    // for each other sound.
    for (int32_t v = 1; v < kSoundCount; ++v) {
        const std::string name(SoundName(static_cast<Sounds>(v)));
        // Only keys that equal a sound's exact name take effect. A misspelt key in `replace`
        // matches nothing here and leaves the file valid.
        const auto it = replace.find(name);
        if (it == replace.end()) {
            text += "  " + name + ": {layers: [{base: beep}]}\n";
        } else if (!it->second.empty()) {
            // A replacement brings its own two-space indent and key, because it stands for the
            // whole line. It may hold several lines joined by newlines; the last newline is added
            // here.
            text += it->second + "\n";
        }
    }
    text += extra;
    // A given footsteps text takes the place of the whole section, so it must bring its own
    // "footsteps:" key and end with a newline, or the click line would run on from it.
    text += footsteps.empty() ? "footsteps:\n"
                                "  indoor: [{base: blank}, {base: blank, pitch: 1}]\n"
                                "  concrete: [{base: blank}, {base: blank, pitch: 2}]\n"
                                "  marketingAgency: [{base: blank}, {base: blank, pitch: 3}]\n"
                              : footsteps;
    // The click stays last so that a test can drop it alone by erasing from "click:" to the end.
    text += "click: {base: blank}\n";
    return text;
}

// Finds the first line that begins with `start` and counts from 1, as the diagnostics do. rfind
// with position 0 tests only the very beginning, so indentation is part of the match: "sounds:"
// needs column one and "  Knocks:" needs its two spaces. The tests compute expected lines this way
// instead of fixing numbers that would shift with each new sound.
int LineOf(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (line.rfind(start, 0) == 0) return n;
    }
    return -1;
}

// Code, line and words must all match within the same diagnostic, and other errors beside it are
// tolerated. The code is compared whole, the message only by a fragment. A negative line accepts
// an error anywhere, for mistakes that have no single line.
bool HasError(const SoundPresetParse& parse, const std::string& code, int line,
              const std::string& words) {
    for (const Diagnostic& e : parse.errors) {
        if (e.code == code && (line < 0 || e.line == line) &&
            e.message.find(words) != std::string::npos)
            return true;
    }
    return false;
}

// Joins the diagnostics into the failure message, so that a failed check shows what the reader did
// report.
std::string Listed(const SoundPresetParse& parse) {
    std::string all;
    for (const Diagnostic& e : parse.errors) all += e.ToString() + "\n";
    return all;
}

}  // namespace

TEST(SoundPresets, TheMinimalFileIsValid) {
    const SoundPresetParse parse = ParseSoundPresets(PresetText(), "presets.yaml");
    EXPECT_TRUE(parse.errors.empty()) << Listed(parse);
    ASSERT_TRUE(parse.presets);
    // NONE is left out, so the preset of sound value v sits at index v - 1: Flashlight is 1 and
    // comes first.
    EXPECT_EQ(parse.presets->sounds.size(), static_cast<size_t>(kSoundCount - 1));
    EXPECT_EQ(parse.presets->sounds[0].name, "Flashlight");
    EXPECT_EQ(parse.presets->indoorSteps.size(), 2u);
    // The step entries carry no name of their own; the reader makes one from the place and a
    // number counted from 1, so index 1 becomes FootstepIndoor2.
    EXPECT_EQ(parse.presets->indoorSteps[1].name, "FootstepIndoor2");
    // The text names no sample rate, so this is the default.
    EXPECT_EQ(parse.presets->sampleRate, 44100);
}

TEST(SoundPresets, MistakesInOneSoundAreReportedOnItsLine) {
    struct Case {
        std::string knocks, code, words;
    };
    // Each row is the value given to Knocks in an otherwise valid file, with the code and words it
    // must produce. In the too-long row, ten repeats one second apart put the last start 9 seconds
    // in, which alone passes the limit although the beep is only 0.05 seconds long.
    const Case cases[] = {
        {"{layers: [{wave: sine, frequency: 440, frequncy: 3}]}", "sound.unknown-field",
         "'frequncy'"},
        {"{layers: [{wave: sine, frequency: 30000}]}", "sound.out-of-range",
         "'frequency' is 30000"},
        {"{layers: [{wave: sine, frequency: fast}]}", "sound.not-a-number",
         "'frequency' takes a number"},
        {"{layers: {wave: sine, frequency: 440}}", "sound.bad-list",
         "'layers' is a list of layers"},
        {"{layers: [{wave: banjo, frequency: 440}]}", "sound.bad-choice", "'wave' is one of sine"},
        {"{layers: [{base: nosuch}]}", "sound.unknown-base", "no layer recipe named 'nosuch'"},
        {"{base: nosuch}", "sound.unknown-base", "no template or sound named 'nosuch'"},
        {"{base: Knocks}", "sound.base-cycle", "'Knocks' leads back to itself"},
        {"{layers: [{base: beep, repeats: 10, interval: 1}]}", "sound.too-long", "'Knocks' lasts"},
        {"{layers: [{wave: square}]}", "sound.out-of-range", "needs a 'frequency'"},
        {"{layers: []}", "sound.empty", "'Knocks' has no layers"},
        {"{layers: [{base: beep}], loudness: 2}", "sound.unknown-field",
         "unknown preset field 'loudness'"},
        {"{layers: [{base: beep, adsr: [0.1, 0.1]}]}", "sound.bad-list",
         "[attack, decay, sustain, release]"},
        {"{layers: [{base: beep, repeats: 0}]}", "sound.out-of-range", "'repeats' is 0"},
        {"[beep]", "sound.not-a-map", "a preset is a map"},
    };
    for (const Case& c : cases) {
        const std::string text = PresetText({{"Knocks", "  Knocks: " + c.knocks}});
        const SoundPresetParse parse = ParseSoundPresets(text, "presets.yaml");
        // One bad sound withholds the whole set, so a caller never gets presets with a gap in
        // them.
        EXPECT_FALSE(parse.presets) << c.knocks;
        EXPECT_TRUE(HasError(parse, c.code, LineOf(text, "  Knocks:"), c.words)) << c.knocks << "\n"
                                                                                 << Listed(parse);
    }
}

TEST(SoundPresets, MistakesInTheFileAsAWholeAreReportedToo) {
    {
        // One misspelt key makes two errors: the strange name on its own line, and the absent
        // Knocks on the "sounds:" line, since it has no line of its own.
        const std::string text = PresetText({{"Knocks", "  Knokcs: {layers: [{base: beep}]}"}});
        const SoundPresetParse parse = ParseSoundPresets(text, "presets.yaml");
        EXPECT_TRUE(HasError(parse, "sound.unknown-sound", LineOf(text, "  Knokcs:"),
                             "no sound is named 'Knokcs'"));
        EXPECT_TRUE(HasError(parse, "sound.missing", LineOf(text, "sounds:"),
                             "no preset for sound 'Knocks'"));
    }
    {
        // Both lines go in as one replacement, and the error belongs to the second, hence the + 1
        // below.
        const std::string twice =
            "  Knocks: {layers: [{base: beep}]}\n  Knocks: {layers: [{base: beep}]}";
        const std::string text = PresetText({{"Knocks", twice}});
        EXPECT_TRUE(HasError(ParseSoundPresets(text, "p"), "sound.duplicate",
                             LineOf(text, "  Knocks:") + 1, "given twice"));
    }
    {
        // NONE is a real sound name, yet it is refused here like an unknown one because it may not
        // have a preset.
        const std::string text = PresetText({}, "  NONE: {layers: [{base: beep}]}\n");
        EXPECT_TRUE(HasError(ParseSoundPresets(text, "p"), "sound.unknown-sound",
                             LineOf(text, "  NONE:"), "NONE"));
    }
    {
        // Only concrete falls short, with one step; the other two places have two, so the count in
        // the message can only be about it.
        const std::string steps =
            "footsteps:\n  indoor: [{base: blank}, {base: blank}]\n  concrete: [{base: blank}]\n"
            "  marketingAgency: [{base: blank}, {base: blank}]\n";
        const std::string text = PresetText({}, "", steps);
        EXPECT_TRUE(HasError(ParseSoundPresets(text, "p"), "sound.footsteps",
                             LineOf(text, "  concrete:"), "'concrete' has 1"));
    }
    {
        std::string text = PresetText();
        text.erase(text.find("click:"));
        EXPECT_TRUE(
            HasError(ParseSoundPresets(text, "p"), "sound.missing", -1, "no 'click' preset"));
    }
    {
        // The loop runs through two sounds, Key to Lard and back. Either could be named first, so
        // the line is left open.
        const std::string text =
            PresetText({{"Key", "  Key: {base: Lard}"}, {"Lard", "  Lard: {base: Key}"}});
        EXPECT_TRUE(
            HasError(ParseSoundPresets(text, "p"), "sound.base-cycle", -1, "leads back to itself"));
    }
    {
        // Six levels of layer recipes, each merging the one below ten times: a million maps
        // from eight lines. The reader stops with an error instead of building them.
        std::string text = PresetText({{"Knocks", "  Knocks: {layers: [{base: m6}]}"}});
        std::string recipes = "  m0: &m0 {wave: sine, frequency: 440, length: 0.05}\n";
        for (int d = 1; d <= 6; ++d) {
            const std::string below = "*m" + std::to_string(d - 1);
            // Level d merges the level below ten times: `below` once here and nine more from the
            // loop. The levels are written upwards because a YAML alias must come after its
            // anchor.
            recipes += "  m" + std::to_string(d) + ": &m" + std::to_string(d) + " {<<: [" + below;
            for (int i = 1; i < 10; ++i) recipes += ", " + below;
            recipes += "]}\n";
        }
        // Placed just before "templates:", the indented recipes still belong to the "layers:" map
        // above.
        text.insert(text.find("templates:"), recipes);
        EXPECT_TRUE(
            HasError(ParseSoundPresets(text, "p"), "sound.too-many-merges", -1, "more than"));
    }
    {
        const std::string text = PresetText({}, "", "footsteps: [1, 2]\n");
        EXPECT_TRUE(HasError(ParseSoundPresets(text, "p"), "sound.not-a-map",
                             LineOf(text, "footsteps:"), "'footsteps'"));
    }
}

TEST(SoundPresets, BrokenYamlGivesTheFileAndLineOfTheBreak) {
    // The line lacks its closing "]}". The parser may notice only when it reads on, so the
    // reported line is checked as this one or later.
    const std::string text = PresetText({{"Knocks", "  Knocks: {layers: [{base: beep}"}});
    const SoundPresetParse parse = ParseSoundPresets(text, "content/sounds/presets.yaml");
    // Broken YAML stops the reading, so there is exactly one error and no follow-up complaints
    // about missing sounds.
    ASSERT_EQ(parse.errors.size(), 1u);
    const Diagnostic& e = parse.errors[0];
    EXPECT_EQ(e.code, "sound.yaml");
    EXPECT_GE(e.line, LineOf(text, "  Knocks:"));
    EXPECT_GT(e.column, 0);
    const std::string where =
        "content/sounds/presets.yaml:" + std::to_string(e.line) + ":" + std::to_string(e.column);
    EXPECT_EQ(e.ToString(), where + ": error: " + e.message + " [sound.yaml]");
    // Whatever the input, even an empty document, the reader must answer with no presets and at
    // least one error.
    for (const char* junk : {"", "[", "sounds: *nothing", "\t- x", "a: [}", ": :"}) {
        const SoundPresetParse bad = ParseSoundPresets(junk, "j");
        EXPECT_FALSE(bad.presets) << junk;
        EXPECT_FALSE(bad.errors.empty()) << junk;
    }
}

TEST(SoundPresets, SoundsBuildOnBasesRecipesAndMergeKeys) {
    // Eating1 is the root, Eating2 builds on it and EatingBugs on Eating2, while Lard takes
    // Eating1 but lists its own layers. Pitch along the chain is 2 + -3 = -1, and stretch is 1.5 x
    // 2 = 3.
    const std::string text = PresetText({
        {"Eating1",
         "  Eating1: {layers: [{base: beep}, {base: beep, start: 0.1, frequency: 880}], pitch: 2}"},
        {"Eating2", "  Eating2: {base: Eating1, pitch: -3, stretch: 1.5}"},
        {"EatingBugs",
         "  EatingBugs: {base: Eating2, add: [{wave: pink, length: 0.1}], stretch: 2}"},
        {"Lard", "  Lard: {base: Eating1, layers: [{<<: *beep, gain: 0.1}], volume: 0.3, seed: 7}"},
    });
    const SoundPresetParse parse = ParseSoundPresets(text, "p");
    ASSERT_TRUE(parse.presets) << Listed(parse);
    const auto& all = parse.presets->sounds;
    // The - 1 skips NONE, which has no entry in the list.
    const SoundPreset& eating1 = all[static_cast<int>(Sounds::Eating1) - 1];
    const SoundPreset& eating2 = all[static_cast<int>(Sounds::Eating2) - 1];
    const SoundPreset& bugs = all[static_cast<int>(Sounds::EatingBugs) - 1];
    const SoundPreset& lard = all[static_cast<int>(Sounds::Lard) - 1];

    ASSERT_EQ(eating1.layers.size(), 2u);
    EXPECT_EQ(eating1.layers[1].frequency, 880);  // own field over the recipe's
    EXPECT_EQ(eating1.layers[1].length, 0.05f);   // the recipe's where it says nothing
    // The name is the sound's own and is not inherited with the rest of the base.
    EXPECT_EQ(eating2.name, "Eating2");
    EXPECT_EQ(eating2.layers.size(), 2u);
    EXPECT_EQ(eating2.pitch, -1);  // pitch adds up along the bases
    EXPECT_EQ(eating2.stretch, 1.5f);
    EXPECT_EQ(bugs.stretch, 3.0f);  // stretch multiplies
    // `add` appends to the two inherited layers, where `layers` would have replaced them.
    ASSERT_EQ(bugs.layers.size(), 3u);
    EXPECT_EQ(bugs.layers[2].wave, SynthWave::PinkNoise);
    ASSERT_EQ(lard.layers.size(), 1u);  // layers replace the base's
    EXPECT_EQ(lard.layers[0].frequency, 440);
    EXPECT_EQ(lard.layers[0].gain, 0.1f);
    EXPECT_EQ(lard.volume, 0.3f);
    EXPECT_EQ(lard.seed, 7u);
    // Built on one another, still their own noise and their own sound.
    EXPECT_NE(SynthesiseSound(eating1, 22050).samples, SynthesiseSound(eating2, 22050).samples);
}
