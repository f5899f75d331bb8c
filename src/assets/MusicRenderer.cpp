// FluidSynth behind the engine's streamed clips: a pool of ready synthesisers, one per playing
// score, rendered ahead by one worker thread into lock-free rings.
#include "assets/MusicRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

// Enough rendered ahead to ride out a busy worker; about 0.75 s a stream at 44.1 kHz.
constexpr int kRingFrames = 1 << 15;
constexpr int kChunk = 512;
// Rendered on the caller's thread when a stream opens, so the first buffer is ready at once.
constexpr int kPrimeFrames = 2048;
// Ready synthesisers kept for the next starts (a fight opens two at once, a crossfade one).
constexpr size_t kSpares = 3;
// The last samples of a score that does not loop fade out, so its end never clicks.
constexpr int kEndFade = 256;

struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

// The synthesiser library fills its shared tables the first time a synthesiser is made, and a
// second one made on another thread meanwhile would render with half-filled tables: the worker
// makes spares while a caller may make its own, so making them takes turns.
std::mutex makeLock;

std::unique_ptr<Synth> MakeSynth(const std::string& font, int rate) {
    std::lock_guard<std::mutex> turn(makeLock);
    auto s = std::make_unique<Synth>();
    s->settings = new_fluid_settings();
    if (!s->settings) return nullptr;
    fluid_settings_setnum(s->settings, "synth.sample-rate", rate);
    fluid_settings_setint(s->settings, "synth.polyphony", 96);
    fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    fluid_settings_setint(s->settings, "synth.reverb.active", 1);
    fluid_settings_setnum(s->settings, "synth.gain", 1.1);
    fluid_settings_setnum(s->settings, "synth.reverb.room-size", 0.35);
    fluid_settings_setnum(s->settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(s->settings, "synth.reverb.width", 0.6);
    fluid_settings_setnum(s->settings, "synth.reverb.level", 0.25);
    fluid_settings_setint(s->settings, "synth.threadsafe-api", 0);  // one thread at a time
    fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, font.c_str(), 1) == FLUID_FAILED) return nullptr;
    return s;
}

void Send(fluid_synth_t* s, const MidiEvent& e, bool notes) {
    const int ch = e.status & 0x0F;
    switch (e.status >> 4) {
        case 0x8:
            if (notes) fluid_synth_noteoff(s, ch, e.data1);
            break;
        case 0x9:
            if (!notes) break;
            if (e.data2)
                fluid_synth_noteon(s, ch, e.data1, e.data2);
            else
                fluid_synth_noteoff(s, ch, e.data1);
            break;
        case 0xB:
            fluid_synth_cc(s, ch, e.data1, e.data2);
            break;
        case 0xC:
            fluid_synth_program_change(s, ch, e.data1);
            break;
        case 0xE:
            fluid_synth_pitch_bend(s, ch, e.data1 | e.data2 << 7);
            break;
        default:
            break;
    }
}

}  // namespace

// One playback: the score's place, its synthesiser and the ring the mixer reads.
struct Playback {
    std::shared_ptr<const MidiScore> score;
    std::unique_ptr<Synth> synth;
    size_t next = 0;  // index of the next event
    int64_t at = 0;   // the score's sample now being rendered
    bool renderedEnd = false;
    std::atomic<bool> loop{false};
    std::atomic<bool> closed{false};
    // Single producer (whoever renders), single consumer (the mixer).
    std::vector<float> ring = std::vector<float>(kRingFrames);
    std::atomic<uint64_t> written{0}, read{0};
    std::atomic<bool> ended{false};  // every sample written and read
    const std::atomic<bool>* renderOnRead = nullptr;
    std::atomic<bool> finished{false};  // every sample written
    std::vector<float> left = std::vector<float>(kChunk), right = std::vector<float>(kChunk);

    void Seek(int64_t frame) {
        // Controls and programs before the start apply; notes before it are not heard.
        at = std::clamp<int64_t>(frame, 0, score->frames);
        for (next = 0; next < score->events.size() && score->events[next].frame < at; ++next)
            Send(synth->synth, score->events[next], false);
    }

    // Renders up to `frames` samples into `out`; returns how many it made (fewer at the end).
    int Render(float* out, int frames) {
        int done = 0;
        while (done < frames) {
            if (at >= score->frames) {
                if (!loop.load(std::memory_order_relaxed)) {
                    renderedEnd = true;
                    break;
                }
                // What the score does on its last sample (the final notes' releases, which
                // fall on the bar line) happens before the wrap, or those notes would hang
                // through every later pass.
                while (next < score->events.size()) Send(synth->synth, score->events[next++], true);
                at = 0, next = 0;  // the synthesiser keeps ringing across the seam
            }
            while (next < score->events.size() && score->events[next].frame <= at)
                Send(synth->synth, score->events[next++], true);
            int64_t until = score->frames;
            if (next < score->events.size()) until = std::min(until, score->events[next].frame);
            const int n = static_cast<int>(std::min<int64_t>({frames - done, until - at, kChunk}));
            fluid_synth_write_float(synth->synth, n, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < n; ++i) {
                float v = (left[i] + right[i]) * 0.5f;
                const int64_t toEnd = score->frames - (at + i);
                if (toEnd <= kEndFade && !loop.load(std::memory_order_relaxed))
                    v *= static_cast<float>(toEnd - 1) / kEndFade;
                out[done + i] = v;
            }
            done += n;
            at += n;
        }
        return done;
    }

    // Producer side: renders into the ring while it has room. True if it did anything.
    bool Fill(int most) {
        if (renderedEnd) return false;
        const uint64_t w = written.load(std::memory_order_relaxed);
        const uint64_t r = read.load(std::memory_order_acquire);
        int room = static_cast<int>(kRingFrames - (w - r));
        if (room < kChunk && most >= kChunk) return false;
        room = std::min(room, most);
        float tmp[kChunk];
        int made = 0;
        while (made < room && !renderedEnd) {
            const int n = Render(tmp, std::min(kChunk, room - made));
            for (int i = 0; i < n; ++i) ring[(w + made + i) % kRingFrames] = tmp[i];
            made += n;
            if (n == 0) break;
        }
        written.store(w + made, std::memory_order_release);
        if (renderedEnd) finished.store(true, std::memory_order_release);
        return made > 0;
    }
};

struct MusicRenderer::Impl {
    std::string font;
    int rate = 44100;
    std::mutex lock;
    std::condition_variable wake;
    std::vector<std::unique_ptr<Synth>> spares;
    std::vector<std::shared_ptr<Playback>> playing;
    std::atomic<bool> renderOnRead{false};
    bool quit = false;
    bool fontFailed = false;
    std::thread worker;

    std::unique_ptr<Synth> TakeSynth() {
        {
            std::lock_guard<std::mutex> g(lock);
            if (!spares.empty()) {
                auto s = std::move(spares.back());
                spares.pop_back();
                wake.notify_one();
                return s;
            }
        }
        return nullptr;
    }

    void Run() {
        std::vector<std::shared_ptr<Playback>> mine;
        std::unique_lock<std::mutex> g(lock);
        while (!quit) {
            // Spares first: a new start takes one, and making one loads the font.
            if (spares.size() < kSpares && !fontFailed) {
                g.unlock();
                auto s = MakeSynth(font, rate);
                g.lock();
                if (s)
                    spares.push_back(std::move(s));
                else {
                    fontFailed = true;
                    eng::Log("No music: the sound font " + font + " would not load");
                }
                continue;
            }
            std::erase_if(playing, [](auto& p) { return p->closed.load(); });
            mine = playing;
            g.unlock();
            bool busy = false;
            for (auto& p : mine) {
                if (renderOnRead) break;  // the readers render for themselves
                if (!p->synth) {          // opened while no synthesiser was ready
                    p->synth = MakeSynth(font, rate);
                    if (!p->synth) {
                        p->finished = true;
                        continue;
                    }
                    p->Seek(p->at);
                }
                busy |= p->Fill(kRingFrames);
            }
            mine.clear();  // a closed playback's synthesiser is freed here, on this thread
            g.lock();
            if (!busy) wake.wait_for(g, std::chrono::milliseconds(8));
        }
    }
};

namespace {

class Cursor : public eng::AudioStreamCursor {
  public:
    explicit Cursor(std::shared_ptr<Playback> p) : p_(std::move(p)) {}
    ~Cursor() override { p_->closed = true; }
    int Read(float* out, int frames) override {
        if (p_->renderOnRead && p_->renderOnRead->load() && p_->synth) {
            const uint64_t have = p_->written.load() - p_->read.load();
            if (have < static_cast<uint64_t>(frames)) p_->Fill(frames - static_cast<int>(have));
        }
        const uint64_t r = p_->read.load(std::memory_order_relaxed);
        const uint64_t w = p_->written.load(std::memory_order_acquire);
        const int n = static_cast<int>(std::min<uint64_t>(w - r, static_cast<uint64_t>(frames)));
        for (int i = 0; i < n; ++i) out[i] = p_->ring[(r + i) % kRingFrames];
        p_->read.store(r + n, std::memory_order_release);
        if (n < frames && p_->finished.load(std::memory_order_acquire) &&
            p_->read.load() == p_->written.load())
            p_->ended = true;
        return n;
    }
    bool Ended() const override { return p_->ended.load(std::memory_order_acquire); }
    void SetLoop(bool loop) override { p_->loop = loop; }

  private:
    std::shared_ptr<Playback> p_;
};

class Stream : public eng::AudioStream {
  public:
    Stream(std::shared_ptr<MusicRenderer::Impl> r, std::shared_ptr<const MidiScore> s)
        : r_(std::move(r)), score_(std::move(s)) {}
    std::unique_ptr<eng::AudioStreamCursor> Open(int64_t startFrame, bool loop) const override {
        auto p = std::make_shared<Playback>();
        p->score = score_;
        p->loop = loop;
        p->at = std::clamp<int64_t>(startFrame, 0, score_->frames);
        p->renderOnRead = &r_->renderOnRead;
        p->synth = r_->TakeSynth();
        if (!p->synth && r_->renderOnRead) p->synth = MakeSynth(r_->font, r_->rate);
        if (p->synth) {
            p->Seek(p->at);
            p->Fill(kPrimeFrames);
        }
        {
            std::lock_guard<std::mutex> g(r_->lock);
            r_->playing.push_back(p);
        }
        r_->wake.notify_one();
        return std::make_unique<Cursor>(std::move(p));
    }

  private:
    std::shared_ptr<MusicRenderer::Impl> r_;
    std::shared_ptr<const MidiScore> score_;
};

}  // namespace

std::string MusicRenderer::FindSoundFont() {
    if (const char* env = std::getenv("QUIBB_SOUNDFONT"); env && *env) return env;
    std::error_code ec;
    for (const char* p :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return "";
}

std::shared_ptr<MusicRenderer> MusicRenderer::Create(const std::string& soundFont, int sampleRate) {
    if (soundFont.empty()) return nullptr;
    // The synthesiser's own chatter stays out of the game's log.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    auto impl = std::make_shared<Impl>();
    impl->font = soundFont;
    impl->rate = sampleRate;
    impl->worker = std::thread([raw = impl.get()] { raw->Run(); });
    return std::shared_ptr<MusicRenderer>(new MusicRenderer(std::move(impl)));
}

MusicRenderer::~MusicRenderer() {
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        impl_->quit = true;
    }
    impl_->wake.notify_all();
    if (impl_->worker.joinable()) impl_->worker.join();
}

int MusicRenderer::sampleRate() const {
    return impl_->rate;
}

void MusicRenderer::RenderOnRead(bool on) {
    impl_->renderOnRead = on;
}

eng::AudioClipPtr MusicRenderer::MakeClip(std::shared_ptr<const MidiScore> score,
                                          std::string name) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = impl_->rate;
    clip->streamFrames = score->frames;
    clip->stream = std::make_shared<Stream>(impl_, std::move(score));
    return clip;
}

std::vector<float> MusicRenderer::RenderNow(const MidiScore& score, int64_t startFrame,
                                            int64_t frames, bool loop) {
    std::vector<float> out;
    Playback p;
    p.score = std::shared_ptr<const MidiScore>(&score, [](const MidiScore*) {});
    p.loop = loop;
    p.synth = impl_->TakeSynth();
    if (!p.synth) p.synth = MakeSynth(impl_->font, impl_->rate);
    if (!p.synth) return out;
    p.Seek(startFrame);
    out.resize(static_cast<size_t>(std::max<int64_t>(0, frames)));
    size_t done = 0;
    while (done < out.size()) {
        const int n = p.Render(out.data() + done,
                               static_cast<int>(std::min<size_t>(kChunk, out.size() - done)));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return out;
}
