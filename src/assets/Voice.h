// Voice-over lines: page texts spoken by espeak-ng on a worker thread, cached in memory and on
// disk.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"

// The words a voice speaks from a displayed text: colour, size and every other tag removed
// (unlike the screen, which shows unknown tags so authors notice them), "<br>" turned into a
// short pause, runs of white space made one space.
std::string SpokenText(std::string_view text);

// What speaks a line. The game uses espeak-ng; tests give their own.
class SpeechSynthesiser {
  public:
    virtual ~SpeechSynthesiser() = default;
    // Called once, on the worker thread, before any line. False means there is no voice, with
    // the reason in `whyNot`; every line then stays silent.
    virtual bool Initialise(std::string& whyNot) = 0;
    // Speaks one line of plain text on the worker thread; nothing if it cannot.
    virtual std::optional<eng::AudioClip> Speak(const std::string& text) = 0;
    // Names the voice and its settings; part of every cache file's hash, so a new voice never
    // plays lines an old one spoke.
    virtual std::string VoiceKey() const = 0;
};

struct EspeakSettings {
    std::string voice = "en";
    int wordsPerMinute = 165;
    int pitch = 55;        // espeak-ng's 0..100
    std::string dataPath;  // empty: espeak-ng's own data folder
};

// espeak-ng in synchronous mode, started once for the whole process (the library is global).
// Built without espeak-ng, it never initialises and says so.
std::unique_ptr<SpeechSynthesiser> MakeEspeakSynthesiser(EspeakSettings settings = {});

// One finished request. No clip means the line stays silent (no voice, or nothing to say).
struct VoiceLine {
    std::string title;
    std::string text;
    eng::AudioClipPtr clip;
};

// The voice-over service. Request, DrainFinished, TryGet and SetEnabled belong to the main
// thread; only synthesis and the cache files run on the worker.
class VoiceOver {
  public:
    // `cacheFolder` keeps spoken lines as WAV files named by a hash of the voice and the words
    // (never by a title), so they are spoken once per machine; empty keeps them in memory only.
    // Without a synthesiser the game's espeak-ng voice is used.
    explicit VoiceOver(std::string cacheFolder = {},
                       std::unique_ptr<SpeechSynthesiser> synthesiser = nullptr);
    ~VoiceOver();
    VoiceOver(const VoiceOver&) = delete;
    VoiceOver& operator=(const VoiceOver&) = delete;

    // Asks for the line of a page. A line already spoken is handed back again at the next drain
    // without being spoken again; one still being made is not asked for twice.
    void Request(std::string_view pageTitle, std::string_view text);

    // Lines finished since the last drain, in the order they finished.
    std::vector<VoiceLine> DrainFinished();

    // The clip of a finished line, or none while it is being made or when it is silent.
    eng::AudioClipPtr TryGet(std::string_view pageTitle, std::string_view text);
    // The clip of the line that last finished for this page.
    eng::AudioClipPtr TryGet(std::string_view pageTitle);

    // The player's voice-over switch: while off, requests are ignored and waiting ones dropped.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Waits until nothing is queued or being spoken; false if `timeout` passed first.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

    // Drops waiting requests and joins the worker; the line being spoken is finished first.
    void Shutdown();

    // Lines the synthesiser actually spoke (not served from a cache).
    int SpokenCount() const { return spoken_; }

    // The cache file name of a line: 16 hexadecimal digits of a hash, and ".wav".
    static std::string CacheFileName(std::string_view voiceKey, std::string_view spokenText);

  private:
    using Key = std::pair<std::string, std::string>;  // page title, text as given
    struct Job {
        Key key;
        std::string spoken;
    };
    struct Result {
        Key key;
        eng::AudioClipPtr clip;
    };

    void Run();
    eng::AudioClipPtr Produce(const std::string& title, const std::string& spoken, bool voiceReady);
    void Pump();  // main thread: moves the worker's results into the cache

    const std::string cacheFolder_;
    std::unique_ptr<SpeechSynthesiser> synthesiser_;
    const std::string voiceKey_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Result> results_;
    std::optional<std::string> unavailable_;  // why there is no voice, until logged
    bool busy_ = false, stop_ = false;
    std::atomic<int> spoken_{0};

    // Main thread only.
    std::set<Key> requested_;
    std::map<Key, eng::AudioClipPtr> finished_;
    std::map<std::string, eng::AudioClipPtr, std::less<>> latestByTitle_;
    std::vector<VoiceLine> ready_;
    bool enabled_ = true;

    std::thread worker_;
};
