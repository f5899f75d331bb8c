// The voice-over worker: strips tags, reads the cache, speaks with espeak-ng, hands clips back.
#include "assets/Voice.h"

#include <algorithm>
#include <filesystem>

#include "assets/Wav.h"
#include "engine/Log.h"

#ifdef QUIBB_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace {

// Longer texts are not tags but stray "<" signs in prose.
constexpr size_t kMaxTagLength = 128;

// A fixed ASCII set, independent of the locale. Bytes of multi-byte UTF-8 characters never match,
// so they pass through SpokenText whole.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Must follow the "<" directly, so "a < b" and "<3" stay in the text as prose.
bool IsTagStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#' || c == '/';
}

// Takes the text between the brackets. White space and case are ignored, so "BR /" matches, while
// "/br" does not.
bool IsLineBreakTag(std::string_view tag) {
    std::string lower;
    for (const char c : tag) {
        if (!IsSpace(c)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower == "br" || lower == "br/";
}

// Passing an earlier result as `h` continues that hash, as if the texts had been joined.
uint64_t Fnv1a64(std::string_view text, uint64_t h = 14695981039346656037ull) {
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

#ifdef QUIBB_HAVE_ESPEAK
// espeak-ng keeps one global state per process, so every synthesiser shares it under one lock.
struct EspeakState {
    std::mutex mutex;
    int sampleRate = 0;  // 0: not started yet, negative: failed to start
    std::string voice;   // the voice now selected
    // Points at a local vector of Speak, and only during its espeak_Synth call; while null,
    // CollectSamples drops what it gets.
    std::vector<short>* sink = nullptr;
};

EspeakState& Espeak() {
    static EspeakState state;
    return state;
}

// Called back from inside espeak_Synth while Speak holds the state's mutex, so locking it again
// here would deadlock. The samples may come in several blocks, hence the append.
int CollectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && Espeak().sink)
        Espeak().sink->insert(Espeak().sink->end(), wav, wav + count);
    return 0;  // keep going
}

class EspeakSynthesiser : public SpeechSynthesiser {
  public:
    explicit EspeakSynthesiser(EspeakSettings settings) : settings_(std::move(settings)) {}

    // The first instance to get here starts the library; later ones find sampleRate set and only
    // select their voice. A failed start is remembered as -1 and not tried again.
    bool Initialise(std::string& whyNot) override {
        EspeakState& state = Espeak();
        std::lock_guard lock(state.mutex);
        if (state.sampleRate == 0) {
            // Without DONT_EXIT a missing data folder ends the whole process.
            const char* path = settings_.dataPath.empty() ? nullptr : settings_.dataPath.c_str();
            const int rate =
                espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, path, espeakINITIALIZE_DONT_EXIT);
            state.sampleRate = rate > 0 ? rate : -1;
            if (rate > 0) espeak_SetSynthCallback(CollectSamples);
        }
        if (state.sampleRate < 0) {
            whyNot = "espeak-ng could not start (is its voice data installed?)";
            return false;
        }
        if (!SelectVoice(state)) {
            whyNot = "espeak-ng has no voice '" + settings_.voice + "'";
            return false;
        }
        return true;
    }

    // Voice, rate and pitch are set again for every line, because another instance may have
    // changed the shared library state since the last one.
    std::optional<eng::AudioClip> Speak(const std::string& text) override {
        EspeakState& state = Espeak();
        std::lock_guard lock(state.mutex);
        if (state.sampleRate <= 0 || !SelectVoice(state)) return std::nullopt;
        espeak_SetParameter(espeakRATE, settings_.wordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, settings_.pitch, 0);
        std::vector<short> pcm;
        state.sink = &pcm;
        // The size is in bytes and includes the terminating null. In synchronous mode the call
        // returns after the callbacks have run, so `pcm` is complete on the next line.
        const espeak_ERROR error = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                espeakCHARS_UTF8, nullptr, nullptr);
        state.sink = nullptr;
        if (error != EE_OK || pcm.empty()) return std::nullopt;
        eng::AudioClip clip;
        clip.sampleRate = state.sampleRate;
        clip.samples.reserve(pcm.size());
        // Maps 16-bit samples to [-1, 1): -32768 becomes -1.0 and 16384 becomes 0.5.
        for (const short s : pcm) clip.samples.push_back(static_cast<float>(s) / 32768.0f);
        return clip;
    }

    std::string VoiceKey() const override {
        return "espeak-ng " + settings_.voice + " " + std::to_string(settings_.wordsPerMinute) +
               " " + std::to_string(settings_.pitch);
    }

  private:
    // The caller must hold state.mutex. The name is stored only after a successful switch, so a
    // voice that failed is tried again next time.
    bool SelectVoice(EspeakState& state) {
        if (state.voice == settings_.voice) return true;
        if (espeak_SetVoiceByName(settings_.voice.c_str()) != EE_OK) return false;
        state.voice = settings_.voice;
        return true;
    }

    EspeakSettings settings_;
};
#else
class EspeakSynthesiser : public SpeechSynthesiser {
  public:
    explicit EspeakSynthesiser(EspeakSettings) {}
    bool Initialise(std::string& whyNot) override {
        whyNot = "this build has no espeak-ng";
        return false;
    }
    std::optional<eng::AudioClip> Speak(const std::string&) override { return std::nullopt; }
    std::string VoiceKey() const override { return "none"; }
};
#endif

}  // namespace

// White space and tags only set flags; the separator is written when the next visible character
// arrives, so the result never starts or ends with one. "Hi <br> there" becomes "Hi, there", and
// "Hi!<br>there" becomes "Hi! there". Tags other than line breaks add no space.
std::string SpokenText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false, pendingPause = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) {
            pendingSpace = true;
            continue;
        }
        if (c == '<' && i + 1 < text.size() && IsTagStart(text[i + 1])) {
            const size_t close = text.find_first_of("<>", i + 1);
            // Meeting another "<" before any ">" means this one opens no tag, so it is kept as an
            // ordinary character.
            if (close != std::string_view::npos && text[close] == '>' &&
                close - i <= kMaxTagLength) {
                if (IsLineBreakTag(text.substr(i + 1, close - i - 1))) pendingPause = true;
                // The loop's own increment then steps past the ">".
                i = close;
                continue;
            }
        }
        if (!out.empty() && pendingPause) {
            // A line break reads as a pause; a comma gives espeak-ng one, unless punctuation
            // already does.
            if (std::string_view(".,;:!?").find(out.back()) == std::string_view::npos) out += ',';
            out += ' ';
        } else if (!out.empty() && pendingSpace) {
            out += ' ';
        }
        pendingSpace = pendingPause = false;
        out += c;
    }
    return out;
}

std::unique_ptr<SpeechSynthesiser> MakeEspeakSynthesiser(EspeakSettings settings) {
    return std::make_unique<EspeakSynthesiser>(std::move(settings));
}

std::string VoiceOver::CacheFileName(std::string_view voiceKey, std::string_view spokenText) {
    // The newline between key and text keeps pairs apart that would otherwise join to the same
    // string, such as "a" + "bc" and "ab" + "c".
    const uint64_t h = Fnv1a64(spokenText, Fnv1a64("\n", Fnv1a64(voiceKey)));
    static const char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    // Takes four bits at a time from the top: shift 60 for the first digit, 0 for the last.
    // Leading zeros stay, so the length is fixed.
    for (int i = 0; i < 16; ++i) name[i] = kHex[(h >> (60 - 4 * i)) & 0xF];
    return name + ".wav";
}

VoiceOver::VoiceOver(std::string cacheFolder, std::unique_ptr<SpeechSynthesiser> synthesiser)
    : cacheFolder_(std::move(cacheFolder)),
      synthesiser_(synthesiser ? std::move(synthesiser) : MakeEspeakSynthesiser()),
      voiceKey_(synthesiser_->VoiceKey()) {
    // Started in the body, when every member Run uses has been constructed.
    worker_ = std::thread([this] { Run(); });
}

VoiceOver::~VoiceOver() {
    Shutdown();
}

// `stop_` changes under the lock so the worker cannot miss it between testing its condition and
// going to sleep. The join happens outside the lock, because the worker needs the mutex to store
// its last result. A second call, as from the destructor, finds nothing to join.
void VoiceOver::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    idle_.notify_all();
}

void VoiceOver::Request(std::string_view pageTitle, std::string_view text) {
    if (!enabled_) return;
    Key key{std::string(pageTitle), std::string(text)};
    // Silent lines are stored here too, with a null clip, so they are not attempted again either.
    if (auto done = finished_.find(key); done != finished_.end()) {
        ready_.push_back({key.first, key.second, done->second});
        return;
    }
    if (!requested_.insert(key).second) return;
    std::string spoken = SpokenText(text);
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        jobs_.push_back({std::move(key), std::move(spoken)});
    }
    wake_.notify_one();
}

// Holds the lock just long enough to swap the results out; logging and the main-thread maps are
// handled after it is released. Swapping `unavailable_` with an empty optional makes the reason
// appear in the log once.
void VoiceOver::Pump() {
    std::vector<Result> results;
    std::optional<std::string> unavailable;
    {
        std::lock_guard lock(mutex_);
        results.swap(results_);
        unavailable.swap(unavailable_);
    }
    if (unavailable) eng::Log("VOICE-OVER UNAVAILABLE: " + *unavailable);
    for (Result& r : results) {
        requested_.erase(r.key);
        finished_[r.key] = r.clip;
        latestByTitle_[r.key.first] = r.clip;
        ready_.push_back({r.key.first, r.key.second, r.clip});
    }
}

std::vector<VoiceLine> VoiceOver::DrainFinished() {
    Pump();
    std::vector<VoiceLine> lines;
    lines.swap(ready_);
    return lines;
}

// Pumping first makes a fresh result visible without a drain; the line still waits in `ready_` for
// the next DrainFinished.
eng::AudioClipPtr VoiceOver::TryGet(std::string_view pageTitle, std::string_view text) {
    Pump();
    const auto it = finished_.find(Key{std::string(pageTitle), std::string(text)});
    return it != finished_.end() ? it->second : nullptr;
}

eng::AudioClipPtr VoiceOver::TryGet(std::string_view pageTitle) {
    Pump();
    const auto it = latestByTitle_.find(pageTitle);
    return it != latestByTitle_.end() ? it->second : nullptr;
}

void VoiceOver::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) return;
    std::lock_guard lock(mutex_);
    // Without this, a later Request for a dropped line would be taken for one still under way and
    // ignored. The line being spoken is no longer in `jobs_`, so it still finishes and is
    // delivered.
    for (const Job& job : jobs_) requested_.erase(job.key);
    jobs_.clear();
}

bool VoiceOver::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // `busy_` covers the job already taken off the queue. Shutdown also ends the wait, with true.
    return idle_.wait_for(lock, timeout, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

// Initialise runs without the lock, so requests can queue up meanwhile. Without a voice the loop
// still runs, since Produce can serve lines from the disk cache.
void VoiceOver::Run() {
    std::string whyNot;
    const bool voiceReady = synthesiser_->Initialise(whyNot);
    std::unique_lock lock(mutex_);
    if (!voiceReady) unavailable_ = whyNot.empty() ? "no voice" : whyNot;
    while (true) {
        idle_.notify_all();
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so WaitUntilIdle never sees an empty queue with this
        // job unaccounted for.
        busy_ = true;
        lock.unlock();
        eng::AudioClipPtr clip = Produce(job.key.first, job.spoken, voiceReady);
        lock.lock();
        busy_ = false;
        results_.push_back({std::move(job.key), std::move(clip)});
    }
}

// Runs without the mutex. The disk cache comes before the voice check, so lines spoken earlier
// play even when no voice started. A cached file with no samples counts as a miss.
eng::AudioClipPtr VoiceOver::Produce(const std::string& title, const std::string& spoken,
                                     bool voiceReady) {
    if (spoken.empty()) return nullptr;
    std::string path;
    if (!cacheFolder_.empty()) {
        path = (std::filesystem::path(cacheFolder_) / CacheFileName(voiceKey_, spoken)).string();
        if (auto cached = ReadWav(path, title)) {
            if (!cached->samples.empty())
                return std::make_shared<const eng::AudioClip>(std::move(*cached));
        }
    }
    if (!voiceReady) return nullptr;
    std::optional<eng::AudioClip> clip = synthesiser_->Speak(spoken);
    // Counts calls to Speak, whatever they return; atomic because SpokenCount reads it without the
    // mutex.
    ++spoken_;
    if (!clip || clip->samples.empty()) return nullptr;
    clip->name = title;
    if (!path.empty()) {
        // A cache that cannot be written only costs speaking the line again next time.
        std::error_code ignored;
        // This overload reports failure through the code rather than throwing; an exception
        // leaving the worker thread would end the process.
        std::filesystem::create_directories(cacheFolder_, ignored);
        WriteWav(*clip, path);
    }
    return std::make_shared<const eng::AudioClip>(std::move(*clip));
}
