// Reads the sound preset file, checks every value with its line, and synthesises the clip table.
#include "assets/SoundBank.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "assets/Wav.h"
#include "engine/storage/FileLayer.h"
#include "game/YamlDiagnostic.h"

namespace {

// A recipe that builds on itself, directly or round a loop, stops here instead of recursing
// forever.
constexpr int kMaxBaseDepth = 16;
// Merge keys and bases may share what they build on, so a short file can ask for a vast number
// of maps (nine levels of ten merges each are a billion); the reader stops past this many.
constexpr int kMaxExpandedMaps = 10000;

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string FormatNumber(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// A field as written: the key (for "unknown field" errors) and its value.
using Fields = std::map<std::string, std::pair<YAML::Node, YAML::Node>>;

// One numeric layer field: its name in the file, the range it accepts with both ends included, and
// a function that picks the member to store into. This lets Layer check and store every such field
// through one path.
struct LayerField {
    std::string_view name;
    double min, max;
    float& (*ref)(SynthLayer&);
};

// The lambda captures nothing, so it converts to the plain function pointer in `ref`. MEMBER may
// be a path, as in envelope.attack.
#define QUIBB_FIELD(NAME, MEMBER, MIN, MAX)                              \
    LayerField {                                                         \
        NAME, MIN, MAX, [](SynthLayer& l) -> float& { return l.MEMBER; } \
    }

// A row here is all a plain number field needs to be read, checked and stored. Frequency may be 0
// in this table because noise needs none; Layer refuses 0 for the tone waves once it knows the
// wave.
const LayerField kLayerFields[] = {
    QUIBB_FIELD("frequency", frequency, 0, 20000),
    QUIBB_FIELD("frequencyEnd", frequencyEnd, 0, 20000),
    QUIBB_FIELD("glide", glide, 0, kMaxSoundSeconds),
    QUIBB_FIELD("duty", duty, 0.02, 0.98),
    QUIBB_FIELD("vibratoRate", vibratoRate, 0, 100),
    QUIBB_FIELD("vibratoDepth", vibratoDepth, 0, 24),
    QUIBB_FIELD("tremoloRate", tremoloRate, 0, 200),
    QUIBB_FIELD("tremoloDepth", tremoloDepth, 0, 1),
    QUIBB_FIELD("fmRatio", fmRatio, 0, 32),
    QUIBB_FIELD("fmIndex", fmIndex, 0, 50),
    QUIBB_FIELD("cutoff", cutoff, 10, 20000),
    QUIBB_FIELD("cutoffEnd", cutoffEnd, 0, 20000),
    QUIBB_FIELD("resonance", resonance, 0.1, 30),
    QUIBB_FIELD("drive", drive, 0, 50),
    QUIBB_FIELD("attack", envelope.attack, 0, kMaxSoundSeconds),
    QUIBB_FIELD("decay", envelope.decay, 0, kMaxSoundSeconds),
    QUIBB_FIELD("sustain", envelope.sustain, 0, 1),
    QUIBB_FIELD("release", envelope.release, 0, kMaxSoundSeconds),
    QUIBB_FIELD("start", start, 0, kMaxSoundSeconds),
    QUIBB_FIELD("length", length, 0, kMaxSoundSeconds),
    QUIBB_FIELD("gain", gain, 0, 4),
    QUIBB_FIELD("interval", interval, 0, kMaxSoundSeconds),
    QUIBB_FIELD("repeatGain", repeatGain, 0, 2),
    QUIBB_FIELD("pitchJitter", pitchJitter, 0, 24),
    QUIBB_FIELD("timeJitter", timeJitter, 0, 1),
    QUIBB_FIELD("gainJitter", gainJitter, 0, 1),
};
#undef QUIBB_FIELD

// "noise" and "white" choose the same wave. The order of the rows is the order in which Choice
// lists the names in its error message.
const std::pair<std::string_view, SynthWave> kWaves[] = {
    {"sine", SynthWave::Sine},        {"square", SynthWave::Square},
    {"saw", SynthWave::Saw},          {"triangle", SynthWave::Triangle},
    {"noise", SynthWave::WhiteNoise}, {"white", SynthWave::WhiteNoise},
    {"pink", SynthWave::PinkNoise},   {"brown", SynthWave::BrownNoise},
};

const std::pair<std::string_view, SynthFilter> kFilters[] = {
    {"none", SynthFilter::None},
    {"lowpass", SynthFilter::LowPass},
    {"highpass", SynthFilter::HighPass},
    {"bandpass", SynthFilter::BandPass},
};

// These names, the clip names below and the `targets` array in ReadFootsteps are matched by index,
// so all three must keep the same order and length.
const char* const kStepSetNames[] = {"indoor", "concrete", "marketingAgency"};
const char* const kStepClipNames[] = {"FootstepIndoor", "FootstepConcrete",
                                      "FootstepMarketingAgency"};

// Reads one preset document. Read first files the recipes, templates and sounds by name without
// parsing them, then resolves each sound, which pulls in the bases it needs. Problems are added to
// the caller's list and reading goes on, so one run reports as many as it can. The cache and the
// counters below last for the reader's lifetime, so each document needs a reader of its own.
class PresetReader {
  public:
    PresetReader(std::string_view file, Diagnostics& errors) : file_(file), errors_(errors) {}

    void Error(const YAML::Mark& mark, std::string_view code, std::string message) {
        errors_.push_back(YamlError(std::string(code), file_, mark, std::move(message)));
    }
    void Error(const YAML::Node& at, std::string_view code, std::string message) {
        Error(at.Mark(), code, std::move(message));
    }

    // Returns whatever could be read, even after errors; ParseSoundPresets drops the result if the
    // error list is not empty. The named maps must be gathered before the sounds are resolved,
    // since a sound may build on a template written further down.
    SoundPresetFile Read(const YAML::Node& root) {
        SoundPresetFile out;
        if (!root.IsMap()) {
            Error(root, "sound.not-a-map",
                  "a preset file is a map with 'sounds', 'footsteps' and 'click'");
            return out;
        }
        std::map<std::string, std::pair<YAML::Node, YAML::Node>> top;
        if (!OwnFields(root, top)) return out;
        for (const auto& [key, kv] : top) {
            if (key == "layers") {
                NamedMap(kv.second, "layer recipe", layerRecipes_);
            } else if (key == "templates") {
                NamedMap(kv.second, "template", templates_);
            } else if (key == "sounds") {
                NamedMap(kv.second, "sound", sounds_);
            } else if (key != "sampleRate" && key != "footsteps" && key != "click" &&
                       key != "camera" && key != "voting") {
                Error(kv.first, "sound.unknown-field", "unknown top-level field " + Quoted(key));
            }
        }
        if (auto it = top.find("sampleRate"); it != top.end()) {
            // A missing or refused rate keeps the default of the preset file type. A fraction is
            // cut off, so 22050.7 becomes 22050.
            if (auto rate = Number(it->second.second, "sampleRate", 8000, 96000))
                out.sampleRate = static_cast<int>(*rate);
        }
        ReadSounds(top, root, out);
        ReadFootsteps(top, root, out);
        ReadGroup(top, "camera", "Camera", kCameraSoundNames, out.camera);
        ReadGroup(top, "voting", "Vote", kVotingSoundNames, out.voting);
        // The click is read directly and not through Named, so it can build on a template or a
        // sound, but no preset can build on it.
        if (auto it = top.find("click"); it == top.end()) {
            Error(root, "sound.missing", "no 'click' preset");
        } else if (auto click = Preset("Click", it->second.second, 0)) {
            out.click = *click;
        }
        return out;
    }

  private:
    // Checks both ways: first that every name in the file is a real sound, then that every real
    // sound has a preset.
    void ReadSounds(const Fields& top, const YAML::Node& root, SoundPresetFile& out) {
        for (const auto& [name, kv] : sounds_) {
            const auto sound = SoundFromName(name);
            if (!sound) Error(kv.first, "sound.unknown-sound", "no sound is named " + Quoted(name));
            if (sound == Sounds::NONE)
                Error(kv.first, "sound.unknown-sound", "NONE is silence and takes no preset");
            // Named looks among the templates first, so a shared name would give the sound the
            // template's recipe and leave its own unread.
            if (templates_.count(name))
                Error(kv.first, "sound.duplicate",
                      Quoted(name) + " is both a sound and a template");
        }
        const auto it = top.find("sounds");
        const YAML::Mark where = it != top.end() ? it->second.first.Mark() : root.Mark();
        // Sound v lives at index v - 1, because value 0 has no preset. SoundBank::Clip counts the
        // same way. A sound that fails leaves its slot at the default, so those behind it keep
        // their places.
        out.sounds.resize(kSoundCount - 1);
        for (int32_t v = 1; v < kSoundCount; ++v) {
            const std::string name(SoundName(static_cast<Sounds>(v)));
            if (!sounds_.count(name)) {
                Error(where, "sound.missing", "no preset for sound " + Quoted(name));
            } else if (auto preset = Named(name, 0)) {
                out.sounds[v - 1] = *preset;
            }
        }
    }

    void ReadFootsteps(const Fields& top, const YAML::Node& root, SoundPresetFile& out) {
        const auto it = top.find("footsteps");
        if (it == top.end()) {
            Error(root, "sound.missing", "no 'footsteps' sets");
            return;
        }
        const YAML::Node& node = it->second.second;
        Fields sets;
        // OwnFields reports its own errors, so only the case of a node that is no map needs a
        // message here.
        if (!node.IsMap() || !OwnFields(node, sets)) {
            if (!node.IsMap())
                Error(node, "sound.not-a-map",
                      "'footsteps' maps indoor, concrete and marketingAgency to lists of presets");
            return;
        }
        std::vector<SoundPreset>* targets[] = {&out.indoorSteps, &out.concreteSteps,
                                               &out.agencySteps};
        for (const auto& [key, kv] : sets) {
            if (std::find(std::begin(kStepSetNames), std::end(kStepSetNames), key) ==
                std::end(kStepSetNames)) {
                Error(kv.first, "sound.unknown-field", "unknown footstep set " + Quoted(key));
            }
        }
        size_t firstLength = 0;
        for (int s = 0; s < 3; ++s) {
            const auto set = sets.find(kStepSetNames[s]);
            if (set == sets.end()) {
                Error(node, "sound.missing",
                      std::string("no '") + kStepSetNames[s] + "' footstep set");
                continue;
            }
            const YAML::Node& list = set->second.second;
            if (!list.IsSequence() || list.size() == 0) {
                Error(
                    list, "sound.footsteps",
                    std::string("footstep set '") + kStepSetNames[s] + "' needs a list of presets");
                continue;
            }
            // The first usable list sets the length for the rest: with four indoor steps, three
            // concrete ones are an error at the concrete set. Empty or malformed lists were passed
            // over above and do not count.
            if (firstLength == 0) firstLength = list.size();
            if (list.size() != firstLength) {
                Error(set->second.first, "sound.footsteps",
                      "every footstep set needs the same number of steps; '" +
                          std::string(kStepSetNames[s]) + "' has " + std::to_string(list.size()) +
                          ", the first has " + std::to_string(firstLength));
            }
            for (size_t i = 0; i < list.size(); ++i) {
                // Clips are numbered from 1, so the first indoor step is "FootstepIndoor1".
                if (auto p = Preset(kStepClipNames[s] + std::to_string(i + 1), list[i], 0))
                    targets[s]->push_back(*p);
            }
        }
    }

    // A group of players' sounds (the camera's, the vote countdown's) is optional as a whole;
    // given, every one of its sounds must be there. Clips are named prefix + Sound.
    template <size_t N>
    void ReadGroup(const Fields& top, const char* group, const char* prefix,
                   const char* const (&names)[N], std::vector<SoundPreset>& into) {
        const auto it = top.find(group);
        if (it == top.end()) return;
        const YAML::Node& node = it->second.second;
        std::string list;
        // Joins the names for the message: two become "a and b", four become "a, b, c and d".
        for (size_t i = 0; i < N; ++i)
            list += std::string(i == 0 ? "" : i + 1 == N ? " and " : ", ") + names[i];
        Fields named;
        if (!node.IsMap()) {
            Error(node, "sound.not-a-map",
                  "'" + std::string(group) + "' maps " + list + " to presets");
            return;
        }
        if (!OwnFields(node, named)) return;
        for (const auto& [key, kv] : named)
            if (std::find_if(std::begin(names), std::end(names),
                             [&key = key](const char* n) { return key == n; }) == std::end(names))
                Error(kv.first, "sound.unknown-field",
                      "unknown " + std::string(group) + " sound " + Quoted(key));
        std::vector<SoundPreset> presets;
        // Goes by the table's order and not the file's, since Synthesise later matches these
        // presets to clips by position.
        for (const char* name : names) {
            const auto entry = named.find(name);
            if (entry == named.end()) {
                Error(node, "sound.missing", "no " + std::string(group) + " sound '" + name + "'");
                continue;
            }
            std::string clipName = std::string(prefix) + name;
            const size_t first = std::string(prefix).size();
            // Raises the first letter after the prefix: with "Vote" that is index 4. The cast is
            // needed because toupper is undefined for negative character values.
            clipName[first] =
                static_cast<char>(std::toupper(static_cast<unsigned char>(clipName[first])));
            if (auto p = Preset(clipName, entry->second.second, 0)) presets.push_back(*p);
        }
        // Handed over only when complete. A shorter list would shift the later presets onto the
        // wrong clips, so after any failure `into` keeps what it had.
        if (presets.size() == N) into = std::move(presets);
    }

    // Keys of one map, refusing duplicates and keys that are not plain names.
    bool OwnFields(const YAML::Node& node, Fields& out) {
        bool ok = true;
        for (const auto& entry : node) {
            if (!entry.first.IsScalar()) {
                Error(entry.first, "sound.bad-key", "a key must be a plain name");
                ok = false;
                continue;
            }
            const std::string& key = entry.first.Scalar();
            // On a repeated key emplace keeps the first value. The loop goes on, so that every bad
            // key in the map gets its own error.
            if (!out.emplace(key, std::make_pair(entry.first, entry.second)).second) {
                Error(entry.first, "sound.duplicate", Quoted(key) + " is given twice");
                ok = false;
            }
        }
        return ok;
    }

    // Only files the entries by name. A layer recipe or template is read when something builds on
    // it, so the order of entries in the file does not matter.
    void NamedMap(const YAML::Node& node, std::string_view what, Fields& into) {
        if (!node.IsMap()) {
            Error(node, "sound.not-a-map", "expected a map of " + std::string(what) + "s by name");
            return;
        }
        OwnFields(node, into);
    }

    // A map's fields merged with what it builds on: YAML merge keys ("<<", which yaml-cpp leaves
    // to us) and, for layers, the named recipe under "base". The map's own fields win.
    bool Collect(const YAML::Node& node, Fields& out, bool layer, int depth) {
        // The count runs over the whole file and is never reset: a preset that merges one map adds
        // two. Past the limit every further call fails, but the flag lets only the first one
        // report it.
        if (++expanded_ > kMaxExpandedMaps) {
            if (!tooManyTold_)
                Error(node, "sound.too-many-merges",
                      "merge keys and bases expand to more than " +
                          std::to_string(kMaxExpandedMaps) + " maps; the file stops here");
            tooManyTold_ = true;
            return false;
        }
        // A recipe whose base is itself comes back here one level deeper each time and is stopped
        // at depth 17.
        if (depth > kMaxBaseDepth) {
            Error(node, "sound.base-cycle", "bases lead back to themselves");
            return false;
        }
        if (!node.IsMap()) {
            Error(node, "sound.not-a-map",
                  layer ? "a layer is a map of fields" : "a preset is a map of fields");
            return false;
        }
        Fields own;
        bool ok = OwnFields(node, own);
        // Fields go into `out` in the order base, merged maps, own fields, and a later one
        // replaces an earlier one. With gain 0.5 in the recipe, 0.8 in the merged map and 1 in the
        // layer, the layer gets 1. For a preset "base" is left in place as an ordinary field,
        // because Preset resolves it to a finished preset instead of a map.
        if (auto base = own.find("base"); layer && base != own.end()) {
            const YAML::Node& name = base->second.second;
            const auto recipe =
                name.IsScalar() ? layerRecipes_.find(name.Scalar()) : layerRecipes_.end();
            if (recipe == layerRecipes_.end()) {
                Error(name, "sound.unknown-base",
                      "no layer recipe named " + Quoted(name.IsScalar() ? name.Scalar() : ""));
                ok = false;
            } else {
                // The call stands before `&& ok` so that it runs even after an earlier failure and
                // its errors are reported too.
                ok = Collect(recipe->second.second, out, true, depth + 1) && ok;
            }
            // Taken out, as "<<" is below, so that Layer does not meet it as an unknown field.
            own.erase(base);
        }
        if (auto merge = own.find("<<"); merge != own.end()) {
            const YAML::Node& value = merge->second.second;
            if (value.IsSequence()) {
                for (const auto& item : value) ok = Collect(item, out, layer, depth + 1) && ok;
            } else {
                ok = Collect(value, out, layer, depth + 1) && ok;
            }
            own.erase(merge);
        }
        // Erase and re-insert: assigning one YAML::Node over another writes through into the
        // document, which would change the recipe for every later user.
        for (auto& [key, kv] : own) {
            out.erase(key);
            out.emplace(key, kv);
        }
        return ok;
    }

    std::optional<double> Number(const YAML::Node& value, std::string_view field, double min,
                                 double max) {
        double number = 0;
        bool parsed = false;
        if (value.IsScalar()) {
            const std::string& text = value.Scalar();
            const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
            // The whole text must be the number, so "12x" is refused. The parser also accepts
            // "inf" and "nan"; they have to be stopped here, because a NaN would pass both
            // comparisons of the range check.
            parsed = result.ec == std::errc() && result.ptr == text.data() + text.size() &&
                     std::isfinite(number);
        }
        if (!parsed) {
            Error(value, "sound.not-a-number", Quoted(field) + " takes a number");
            return std::nullopt;
        }
        if (number < min || number > max) {
            Error(value, "sound.out-of-range",
                  Quoted(field) + " is " + FormatNumber(number) + "; it goes from " +
                      FormatNumber(min) + " to " + FormatNumber(max));
            return std::nullopt;
        }
        return number;
    }

    // Looks the text up in a table of names, matching case exactly. A value that is not a plain
    // scalar gets the same error as an unknown name, with all the accepted names listed.
    template <typename T, size_t N>
    std::optional<T> Choice(const YAML::Node& value, std::string_view field,
                            const std::pair<std::string_view, T> (&table)[N]) {
        if (value.IsScalar()) {
            for (const auto& [name, choice] : table) {
                if (name == value.Scalar()) return choice;
            }
        }
        std::string names;
        for (const auto& entry : table)
            names += (names.empty() ? "" : ", ") + std::string(entry.first);
        Error(value, "sound.bad-choice", Quoted(field) + " is one of " + names);
        return std::nullopt;
    }

    // Builds one layer from its merged fields, starting from the defaults of SynthLayer. A bad
    // field clears `ok` but does not stop the loop, so all faults of a layer are reported before
    // it is refused.
    std::optional<SynthLayer> Layer(const YAML::Node& node) {
        Fields fields;
        if (!Collect(node, fields, true, 0)) return std::nullopt;
        SynthLayer layer;
        bool ok = true;
        // The map is sorted by key, so "adsr" is handled before "attack", "decay", "release" and
        // "sustain". A layer that has both gets the list first and then the single fields over it,
        // however the file orders them.
        for (const auto& [key, kv] : fields) {
            const YAML::Node& value = kv.second;
            if (key == "wave") {
                auto wave = Choice(value, key, kWaves);
                ok = wave.has_value() && ok;
                if (wave) layer.wave = *wave;
            } else if (key == "filter") {
                auto filter = Choice(value, key, kFilters);
                ok = filter.has_value() && ok;
                if (filter) layer.filter = *filter;
            } else if (key == "repeats") {
                auto n = Number(value, key, 1, 256);
                ok = n.has_value() && ok;
                if (n) layer.repeats = static_cast<int>(*n);
            } else if (key == "steps" || key == "adsr") {
                const bool adsr = key == "adsr";
                // An envelope needs exactly four entries, because all four are read by index
                // below; steps may be any number from one up.
                if (!value.IsSequence() || value.size() == 0 || (adsr && value.size() != 4)) {
                    Error(value, "sound.bad-list",
                          adsr ? "'adsr' is [attack, decay, sustain, release]"
                               : "'steps' is a list of semitones");
                    ok = false;
                    continue;
                }
                std::vector<float> numbers;
                for (size_t i = 0; i < value.size(); ++i) {
                    // The third envelope value is the sustain level, from 0 to 1; the other three
                    // are times in seconds.
                    const bool level = adsr && i == 2;
                    auto n = Number(value[i], key, adsr ? 0 : -48,
                                    level  ? 1
                                    : adsr ? kMaxSoundSeconds
                                           : 48);
                    ok = n.has_value() && ok;
                    // A refused entry still takes a place, so the four envelope indexes below
                    // exist. The zero goes nowhere, since `ok` is false by then and the layer is
                    // dropped.
                    numbers.push_back(n ? static_cast<float>(*n) : 0.0f);
                }
                if (!adsr) layer.steps = numbers;
                if (adsr) layer.envelope = {numbers[0], numbers[1], numbers[2], numbers[3]};
            } else if (const auto* field = FindLayerField(key)) {
                auto n = Number(value, key, field->min, field->max);
                ok = n.has_value() && ok;
                if (n) field->ref(layer) = static_cast<float>(*n);
            } else {
                Error(kv.first, "sound.unknown-field", "unknown layer field " + Quoted(key));
                ok = false;
            }
        }
        // Wave and frequency may come in either order or from a recipe, so this waits until all
        // fields are in. It is skipped after an error, or a refused frequency could be reported a
        // second time.
        const bool tone = layer.wave == SynthWave::Sine || layer.wave == SynthWave::Square ||
                          layer.wave == SynthWave::Saw || layer.wave == SynthWave::Triangle;
        if (ok && tone && layer.frequency <= 0) {
            Error(node, "sound.out-of-range", "a tone needs a 'frequency' above 0");
            ok = false;
        }
        return ok ? std::optional<SynthLayer>(layer) : std::nullopt;
    }

    static const LayerField* FindLayerField(std::string_view name) {
        for (const LayerField& field : kLayerFields) {
            if (field.name == name) return &field;
        }
        return nullptr;
    }

    // Appends to `into` without clearing it. Preset relies on this: it empties the list itself for
    // "layers" and keeps the inherited ones for "add".
    bool Layers(const YAML::Node& list, std::string_view field, std::vector<SynthLayer>& into) {
        if (!list.IsSequence()) {
            Error(list, "sound.bad-list", Quoted(field) + " is a list of layers");
            return false;
        }
        bool ok = true;
        for (const auto& item : list) {
            auto layer = Layer(item);
            ok = layer.has_value() && ok;
            if (layer) into.push_back(*layer);
        }
        return ok;
    }

    // A named template or sound, resolved once however many presets build on it.
    std::optional<SoundPreset> Named(const std::string& name, int depth) {
        // Failures are remembered as well, as an empty result, so a broken template is reported
        // once and not again for each sound that uses it.
        if (auto done = resolved_.find(name); done != resolved_.end()) return done->second;
        const auto* entry = templates_.count(name) ? &templates_
                            : sounds_.count(name)  ? &sounds_
                                                   : nullptr;
        if (!entry) return std::nullopt;
        // Holds the names now being resolved. If A builds on B and B on A, resolving A asks for B,
        // which asks for A again; that insert fails, and both end up without a preset.
        if (!resolving_.insert(name).second) {
            Error(entry->at(name).second, "sound.base-cycle",
                  "base " + Quoted(name) + " leads back to itself");
            return std::nullopt;
        }
        auto preset = Preset(name, entry->at(name).second, depth);
        resolving_.erase(name);
        resolved_[name] = preset;
        return preset;
    }

    // Starts from a copy of the base, if one is named, and lets the preset's own fields change it.
    // `depth` counts the steps along the chain of bases, and each step goes through Named, so a
    // shared base is worked out once.
    std::optional<SoundPreset> Preset(const std::string& name, const YAML::Node& node, int depth) {
        Fields fields;
        if (depth > kMaxBaseDepth || !Collect(node, fields, false, depth)) {
            // Collect has already told its own errors; only the depth test made here still needs a
            // message.
            if (depth > kMaxBaseDepth)
                Error(node, "sound.base-cycle", "bases lead back to themselves");
            return std::nullopt;
        }
        SoundPreset preset;
        bool ok = true;
        if (auto base = fields.find("base"); base != fields.end()) {
            const YAML::Node& value = base->second.second;
            const std::string baseName = value.IsScalar() ? value.Scalar() : "";
            const bool known = templates_.count(baseName) || sounds_.count(baseName);
            auto resolved = known ? Named(baseName, depth + 1) : std::nullopt;
            if (!known)
                Error(value, "sound.unknown-base",
                      "no template or sound named " + Quoted(baseName));
            // A copy: changes below leave the cached base as it is for its other users.
            if (resolved) preset = *resolved;
            ok = resolved.has_value();
        }
        preset.name = name;
        // Name and seed are not inherited. The file accepts seeds from 1 up, so 0 tells that this
        // preset gave none.
        preset.seed = 0;
        for (const auto& [key, kv] : fields) {
            const YAML::Node& value = kv.second;
            if (key == "base") continue;
            if (key == "layers") {
                // "layers" replaces the inherited layers, while "add" extends whatever is left
                // after this loop.
                preset.layers.clear();
                ok = Layers(value, key, preset.layers) && ok;
            } else if (key == "pitch" || key == "stretch" || key == "volume" || key == "seed") {
                const double min = key == "pitch"     ? -48
                                   : key == "stretch" ? 0.05
                                   : key == "volume"  ? 0
                                                      : 1;
                const double max = key == "pitch"     ? 48
                                   : key == "stretch" ? 8
                                   : key == "volume"  ? 1
                                                      : 4294967295.0;
                auto n = Number(value, key, min, max);
                ok = n.has_value() && ok;
                // Pitch and stretch build on the base, while volume and seed replace. On a base
                // with pitch 3 and stretch 2, a preset with pitch -5 and stretch 0.5 ends at -2
                // and 1. The range check applies to the number as written, not to the combined
                // value.
                if (n && key == "pitch") preset.pitch += static_cast<float>(*n);
                if (n && key == "stretch") preset.stretch *= static_cast<float>(*n);
                if (n && key == "volume") preset.volume = static_cast<float>(*n);
                if (n && key == "seed") preset.seed = static_cast<uint32_t>(*n);
            } else if (key != "add") {
                // "add" passes without an error here because it is read after the loop.
                Error(kv.first, "sound.unknown-field", "unknown preset field " + Quoted(key));
                ok = false;
            }
        }
        // Added layers come after the replaced ones whatever order the fields were written in.
        if (auto add = fields.find("add"); add != fields.end())
            ok = Layers(add->second.second, "add", preset.layers) && ok;
        if (!ok) return std::nullopt;
        // Reached without any error when neither a base nor a layer is given, or when a list is
        // written but empty.
        if (preset.layers.empty()) {
            Error(node, "sound.empty", Quoted(name) + " has no layers (give 'layers' or a 'base')");
            return std::nullopt;
        }
        // Measured on the finished preset, since one that builds on a base of allowed length may
        // still add layers of its own.
        if (const double seconds = PresetDuration(preset); seconds > kMaxSoundSeconds) {
            Error(node, "sound.too-long",
                  Quoted(name) + " lasts " + FormatNumber(seconds) + " s; a sound lasts at most " +
                      FormatNumber(kMaxSoundSeconds) + " s");
            return std::nullopt;
        }
        return preset;
    }

    std::string file_;
    Diagnostics& errors_;
    // All three are filled by Read before the first preset is resolved, and only looked up after
    // that.
    Fields layerRecipes_, templates_, sounds_;
    // Finished templates and sounds by name; an empty value marks one that failed.
    std::map<std::string, std::optional<SoundPreset>> resolved_;
    std::set<std::string> resolving_;
    int expanded_ = 0;  // maps merged so far, in the whole file
    bool tooManyTold_ = false;
};

// Every preset renders on its own, so the bank splits over threads that are all joined before
// it returns: nothing outlives the call and nothing is shared but the read-only presets.
void RenderAll(const std::vector<std::pair<const SoundPreset*, eng::AudioClipPtr*>>& jobs,
               int sampleRate, int threads) {
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The shared counter hands each index to exactly one thread, so every slot has a single
        // writer and needs no lock. A thread takes its next job as soon as it is free, so one long
        // sound does not hold up the others.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            *jobs[i].second =
                std::make_shared<const eng::AudioClip>(SynthesiseSound(*jobs[i].first, sampleRate));
        }
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: with four threads three helpers start,
    // with one none.
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

SoundPresetParse ParseSoundPresets(std::string_view yamlText, std::string_view fileName) {
    SoundPresetParse parse;
    PresetReader reader(fileName, parse.errors);
    try {
        const YAML::Node root = YAML::Load(std::string(yamlText));
        SoundPresetFile presets = reader.Read(root);
        // All or nothing: a single error anywhere leaves the presets empty, so a caller never gets
        // a half-read file.
        if (parse.errors.empty()) parse.presets = std::move(presets);
    } catch (const YAML::Exception& e) {
        // yaml-cpp reports broken syntax by throwing. It becomes an ordinary error with its place
        // in the file, next to those already gathered.
        reader.Error(e.mark, "sound.yaml", e.msg);
    }
    return parse;
}

eng::AudioClipPtr SoundBank::Clip(Sounds sound) const {
    const auto v = static_cast<int32_t>(sound);
    // NONE, values past the table and a bank that was never filled all give a null clip.
    if (v < 1 || static_cast<size_t>(v) > sounds.size()) return nullptr;
    return sounds[v - 1];
}

// Lists one job for each preset, a pointer to the recipe paired with a pointer to the slot for its
// clip, and then renders them all. `presets` must stay unchanged until this returns.
SoundBank SoundBank::Synthesise(const SoundPresetFile& presets, int threads) {
    SoundBank bank;
    bank.sampleRate = presets.sampleRate;
    std::vector<std::pair<const SoundPreset*, eng::AudioClipPtr*>> jobs;
    const auto add = [&jobs](const std::vector<SoundPreset>& from,
                             std::vector<eng::AudioClipPtr>& to) {
        // Sized before addresses are taken: growing the vector afterwards would leave the jobs
        // pointing at freed slots.
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) jobs.emplace_back(&from[i], &to[i]);
    };
    add(presets.sounds, bank.sounds);
    add(presets.indoorSteps, bank.myFootstepSources);
    add(presets.concreteSteps, bank.footstepsConcrete);
    add(presets.agencySteps, bank.footstepsMarketingAgency);
    jobs.emplace_back(&presets.click, &bank.click);
    // The order must match kCameraSoundNames, as the pairing is by position. If the file leaves
    // the group out, the loop does nothing and these clips stay null; the voting pair below works
    // the same way.
    eng::AudioClipPtr* camera[] = {&bank.breaker, &bank.rainSound, &bank.alarmLoop,
                                   &bank.rumbleLoop};
    for (size_t i = 0; i < presets.camera.size() && i < std::size(camera); ++i)
        jobs.emplace_back(&presets.camera[i], camera[i]);
    eng::AudioClipPtr* voting[] = {&bank.voteTicking, &bank.voteFinish};
    for (size_t i = 0; i < presets.voting.size() && i < std::size(voting); ++i)
        jobs.emplace_back(&presets.voting[i], voting[i]);
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // The click is always listed, so there is at least one job, and there are never more threads
    // than jobs.
    RenderAll(jobs, presets.sampleRate, std::min<int>(threads, static_cast<int>(jobs.size())));
    return bank;
}

SoundBankLoad LoadSoundBank(const std::string& path, int threads) {
    SoundBankLoad load;
    std::string why;
    const auto text = eng::ReadTextFile(path, eng::read_limit::kContent, &why);
    if (!text) {
        load.errors.push_back(Diagnostic::Error("sound.unreadable", path, 0,
                                                "cannot read the sound preset file: it " + why));
        return load;
    }
    SoundPresetParse parse = ParseSoundPresets(*text, path);
    // Errors are handed over in either case; the slow rendering starts only for a file that had
    // none.
    load.errors = std::move(parse.errors);
    if (parse.presets) load.bank = SoundBank::Synthesise(*parse.presets, threads);
    return load;
}

// Carries on after a file that fails, and returns false if any of them did.
bool WriteBankAsWavs(const SoundBank& bank, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    const std::filesystem::path dir(folder);
    bool ok = true;
    const auto write = [&](const eng::AudioClipPtr& clip, const std::string& fileName) {
        // The null test comes first, so a missing clip counts as a failure without being
        // dereferenced. `ok` stands last, so that later files are still written after a failure.
        ok = clip && WriteWav(*clip, (dir / (fileName + ".wav")).string()) && ok;
    };
    // The value in front keeps the files in the table's order in a folder listing.
    for (size_t i = 0; i < bank.sounds.size(); ++i) {
        std::string number = std::to_string(i + 1);
        // Pads to three digits: 7 becomes "007". The min keeps the unsigned subtraction from
        // wrapping for a number of more than three digits.
        number.insert(0, 3 - std::min<size_t>(3, number.size()), '0');
        write(bank.sounds[i], number + "_" + std::string(SoundName(static_cast<Sounds>(i + 1))));
    }
    for (const auto* set :
         {&bank.myFootstepSources, &bank.footstepsConcrete, &bank.footstepsMarketingAgency}) {
        // For a null clip the empty name is only there to avoid reading through the pointer;
        // `write` refuses the clip before using it.
        for (const auto& clip : *set) write(clip, clip ? clip->name : "");
    }
    write(bank.click, "Click");
    for (const auto& clip : {bank.breaker, bank.rainSound, bank.alarmLoop, bank.rumbleLoop,
                             bank.voteTicking, bank.voteFinish})
        if (clip) write(clip, clip->name);
    return ok;
}
