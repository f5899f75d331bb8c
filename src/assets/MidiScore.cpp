// Reading standard MIDI files: tracks merged, tempo changes applied, times turned into samples.
#include "assets/MidiScore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/storage/FileLayer.h"

namespace {

// Turns the bytes of a MIDI file into one list of channel events timed in samples. A
// bounds-checked cursor runs over the whole file and a second one over each track's slice, so a
// damaged track cannot read into the next. Events are gathered with tick times while all tracks
// feed one tempo map; sorting and conversion to samples wait until the last track is read, because
// a later track may hold a tempo change that moves earlier events. A refusal comes back as an
// empty result with its reason in `error`.
struct Reader {
    std::string_view b;
    size_t at = 0;
    // Once false it stays false and Has fails from then on, so a caller may test it once after a
    // run of reads.
    bool ok = true;
    bool Has(size_t n) const { return ok && at + n <= b.size(); }
    uint32_t Be(int n) {
        if (!Has(static_cast<size_t>(n))) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at++]);
        return v;
    }
    uint32_t Var() {  // variable-length quantity, at most four bytes
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Has(1)) return ok = false, 0;
            const auto c = static_cast<uint8_t>(b[at++]);
            // Seven bits a byte, high bits first: 0x81 0x48 gives 1 * 128 + 72 = 200.
            v = v << 7 | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
};

struct TickEvent {
    uint64_t tick;
    int order;  // file order, so events at one tick keep theirs
    MidiEvent e;
};

}  // namespace

std::optional<MidiScore> ParseMidi(std::string_view bytes, int sampleRate, std::string& error) {
    Reader r{bytes};
    if (bytes.substr(0, 4) != "MThd") return error = "not a MIDI file", std::nullopt;
    r.at = 4;
    const uint32_t headerLen = r.Be(4);
    if (headerLen < 6 || !r.Has(headerLen)) return error = "damaged MIDI header", std::nullopt;
    r.Be(2);  // format: 0 and 1 read the same way here
    const uint32_t tracks = r.Be(2);
    const uint32_t division = r.Be(2);
    // Steps over the whole stated header, which may be longer than the six bytes read here.
    r.at = 8 + headerLen;
    if (division == 0 || (division & 0x8000))
        return error = "unsupported MIDI timing", std::nullopt;

    std::vector<TickEvent> events;
    std::map<uint64_t, uint32_t> tempos{{0, 500000}};  // tick -> microseconds per beat
    uint64_t lastTick = 0;
    uint32_t beatsPerBar = 4, beatUnit = 4;
    int order = 0;
    for (uint32_t t = 0; t < tracks && r.Has(8); ++t) {
        if (r.b.substr(r.at, 4) != "MTrk") return error = "damaged MIDI track", std::nullopt;
        r.at += 4;
        const uint32_t len = r.Be(4);
        if (!r.Has(len)) return error = "MIDI track runs past the end", std::nullopt;
        Reader tr{r.b.substr(r.at, len)};
        r.at += len;
        uint64_t tick = 0;
        uint8_t running = 0;
        while (tr.Has(1)) {
            tick += tr.Var();
            if (!tr.Has(1)) break;
            // A byte below 0x80 is already data: the last channel status applies again, and the
            // byte is left unread for the event below.
            uint8_t status = static_cast<uint8_t>(tr.b[tr.at]);
            if (status & 0x80)
                ++tr.at, running = status < 0xF0 ? status : running;
            else if (running)
                status = running;
            else
                return error = "MIDI data without a status", std::nullopt;
            if (status == 0xFF) {
                const uint32_t type = tr.Be(1);
                const uint32_t n = tr.Var();
                if (!tr.Has(n)) break;
                if (type == 0x51 && n == 3) {
                    const uint32_t tempo = tr.Be(3);
                    if (tempo > 0) tempos[tick] = tempo;
                } else if (type == 0x58 && n >= 2) {
                    beatsPerBar = std::max<uint32_t>(1, tr.Be(1));
                    // The file stores the note value as a power of two, so 3 means eighths; the
                    // cap keeps the shift at 64 or less.
                    beatUnit = 1u << std::min<uint32_t>(tr.Be(1), 6);
                    tr.at += n - 2;
                } else {
                    tr.at += n;
                }
                continue;  // the end-of-track mark may trail the music: the bar line counts
            }
            if (status == 0xF0 || status == 0xF7) {
                // The right side is evaluated first, so the skip counts from behind the length's
                // own bytes. A length past the slice makes the next Has fail, which ends the
                // track.
                tr.at += tr.Var();
                continue;
            }
            const int kind = status >> 4;
            const int size = (kind == 0xC || kind == 0xD) ? 1 : 2;
            if (!tr.Has(static_cast<size_t>(size))) break;
            MidiEvent e;
            e.status = status;
            e.data1 = static_cast<uint8_t>(tr.Be(1)) & 0x7F;
            if (size == 2) e.data2 = static_cast<uint8_t>(tr.Be(1)) & 0x7F;
            events.push_back({tick, order++, e});
            lastTick = std::max(lastTick, tick);
        }
        if (!tr.ok) return error = "damaged MIDI events", std::nullopt;
    }
    // The sort must be stable: at one tick a program change written before a note has to stay
    // before it.
    std::stable_sort(events.begin(), events.end(),
                     [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

    // Ticks to samples through the tempo map.
    auto toFrame = [&](uint64_t tick) {
        double seconds = 0;
        uint64_t from = 0;
        uint32_t tempo = 500000;
        for (auto [at, t] : tempos) {
            if (at >= tick) break;
            // Each stretch counts at the tempo that held during it. With 480 ticks a beat, 480
            // ticks at 500000 and 480 at 250000 make 0.75 s, sample 33075 at 44.1 kHz. Rounding
            // once, at the end, keeps errors from adding up.
            seconds += static_cast<double>(at - from) * tempo / 1e6 / division;
            from = at, tempo = t;
        }
        seconds += static_cast<double>(tick - from) * tempo / 1e6 / division;
        return static_cast<int64_t>(std::llround(seconds * sampleRate));
    };
    MidiScore score;
    score.sampleRate = sampleRate;
    score.events.reserve(events.size());
    for (auto& te : events) {
        te.e.frame = toFrame(te.tick);
        score.events.push_back(te.e);
    }
    // The score ends at the bar line after its last event, so a loop keeps the beat.
    const uint64_t bar = static_cast<uint64_t>(division) * 4 * beatsPerBar / beatUnit;
    // Rounds up to a whole bar: with bars of 1920 ticks, 2000 becomes 3840 and 1920 stays. A tiny
    // division can make `bar` 0, which must not be divided by.
    const uint64_t endTick = bar ? (lastTick + bar - 1) / bar * bar : lastTick;
    score.frames = toFrame(endTick);
    if (score.frames <= 0) return error = "the MIDI file holds no music", std::nullopt;
    return score;
}

std::optional<MidiScore> LoadMidi(const std::string& path, int sampleRate, std::string& error) {
    constexpr size_t kMax = 4 << 20;
    std::string why;
    const auto bytes = eng::ReadTextFile(path, kMax, &why);
    if (!bytes) return error = path + " " + why, std::nullopt;
    return ParseMidi(*bytes, sampleRate, error);
}
