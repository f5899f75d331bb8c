// Sound effects with the footstep and pitch rules, the click sound, and voice-over timing.
#include <filesystem>
#include <system_error>

#include "assets/Wav.h"
#include "custom/DialogManager.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "menus/MusicManager.h"
#include "story/StoryNode.h"
#include "story/controller/StoryParent.h"

// Plays effects and clicks, sets the voice-over volume, and picks the clip a page will speak.
// PlaySound, CallClickSound and PlayVO work on theParent and return when it is null. PlayVO starts
// no playback: it leaves the clip in willPlayVo and the delay in voTimer. For a voice set other
// than pruvo it searches voBundle, which LoadVoiceArchiveAndStart fills, so that load has to come
// first or the page gets no clip.
MusicPort* StoryParent::MusicPlayer() const {
    return musicManager;
}

void StoryParent::PlaySound(Sounds mySound) {
    StoryParent* p = theParent;
    if (!p || !p->myAudioSource || mySound == Sounds::NONE) return;
    eng::AudioSource& source = *p->myAudioSource;
    if (mySound == Sounds::Footstep || mySound == Sounds::FootstepsConcrete ||
        mySound == Sounds::FootstepsMarketingAgency) {
        const auto& set = mySound == Sounds::Footstep            ? p->myFootstepSources
                          : mySound == Sounds::FootstepsConcrete ? p->footstepsConcrete
                                                                 : p->footstepsMarketingAgency;
        // One count and one lastPlayedFootstep serve all three surfaces, so a set whose size
        // differs from myFootstepSources plays nothing. With lists of 4, 4 and 3 clips, the third
        // surface is silent.
        const int n = static_cast<int>(p->myFootstepSources.size());
        if (n == 0 || set.size() != static_cast<size_t>(n)) return;
        // Never the same step twice in a row.
        int i = p->services().random.Range(0, n);
        // A repeat moves on by one and wraps at the end: with n = 4, a second 1 becomes 2 and a
        // second 3 becomes 0. A list of one clip has no other step to move to.
        if (i == p->lastPlayedFootstep) i = i + 1 >= n ? 0 : i + 1;
        p->lastPlayedFootstep = i;
        source.PlayOneShot(set[i]);
        return;
    }
    if (mySound == Sounds::OpenBox) source.Stop();
    // Pitch belongs to the source, not to the clip, so it is put back to 1 here; otherwise the
    // bottle's random pitch would carry over to the next effect.
    source.pitch = mySound == Sounds::BiteBottle ? p->services().random.Range(0.93f, 1.07f) : 1.0f;
    // NONE has no entry in sounds, so value 1 plays sounds[0] and value 5 plays sounds[4]. Values
    // past the end of the list play nothing.
    const size_t index = static_cast<size_t>(mySound) - 1;
    if (index < p->sounds.size()) source.PlayOneShot(p->sounds[index]);
}

// The flag at the end is set even when there are no click sources, so a silent click still counts
// as a click.
void StoryParent::CallClickSound() {
    StoryParent* p = theParent;
    if (!p) return;
    if (!p->myClickSource.empty()) {
        const int n = static_cast<int>(p->myClickSource.size());
        const int i = oS == OS::Web ? 0 : p->services().random.Range(0, n);
        eng::AudioSource* click = p->myClickSource[i];
        click->pitch = p->services().random.Range(0.75f, 1.25f);
        click->Play();
    }
    didClickThisFrame = true;
}

// Without a track the volume stays at 0.4. Without a voSource only the fade flag is cleared.
void StoryParent::VOStuff() {
    voFading = false;
    if (!voSource) return;
    if (voSource->isPlaying()) voSource->Stop();
    // Louder music needs a louder voice.
    float v = 0.4f;
    if (musicManager && musicManager->currentTrack) {
        switch (*musicManager->currentTrack) {
            case Music::Fight:
            case Music::ThemeRepeat:
                v = 0.6f;
                break;
            case Music::JamManTheme:
                v = 0.53f;
                break;
            case Music::Dance:
            case Music::Festival:
            case Music::Classical:
            case Music::Carnival:
                v = 0.5f;
                break;
            default:
                break;
        }
    }
    voSource->volume = v;
}

void StoryParent::PlayVO(std::string_view forNode) {
    StoryParent* p = theParent;
    if (!p || DialogManager::props) return;
    p->voTimer = 0.3f;
    // The old clip is dropped before the lookup, so a title that is not found leaves no clip
    // instead of the previous page's.
    p->willPlayVo.reset();
    if (p->myVO != VOs::pruvo) {
        // A missing archive holds no clips: the page stays silent.
        if (voBundle)
            if (auto clip = voBundle->find(std::string(forNode)); clip != voBundle->end())
                p->willPlayVo = clip->second;
        return;
    }
    auto it = p->myStory.find(std::string(forNode));
    if (it == p->myStory.end()) return;
    const StoryNode& page = *it->second;
    const std::string& alt = page.optionalPlayDifferentClipDependingOnVar;
    // Any non-zero value selects the alternative, so 1 and -1 both give altPruvoClip. A page that
    // names no variable uses pruvoVO without reading run data.
    p->willPlayVo = !alt.empty() && GetRunData(alt) != 0 ? page.altPruvoClip : page.pruvoVO;
}

std::string StoryParent::VoiceArchivePath(VOs set) {
    const std::string_view name = set == VOs::pruvo ? "pruvo" : "";
    // Sets other than pruvo are named by their number: set 2 under the root "data" gives
    // "data/2standalonewindows64".
    const std::string setName =
        name.empty() ? std::to_string(static_cast<int32_t>(set)) : std::string(name);
    const std::string root = theParent ? theParent->services().resources.root() : std::string();
    return root + "/" + setName + "standalonewindows64";
}

// An archive is a folder of WAV files, one per page, each named after the page's title. The
// titles are only looked up, never turned into paths, so a file name can name nothing else.
void StoryParent::LoadVoiceArchiveAndStart() {
    if (myVO != VOs::pruvo && !voBundle) {
        // The map exists before the scan, so a missing folder leaves it empty and the scan is not
        // repeated while voBundle stays set. The pruvo set skips this because PlayVO takes its
        // clips from the pages.
        voBundle.emplace();
        const std::string path = VoiceArchivePath(myVO);
        // Two codes are kept apart so that trouble with a single entry is not logged as a missing
        // archive.
        std::error_code ec, entryError;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            if (!entry.is_regular_file(entryError) || entry.path().extension() != ".wav") continue;
            const std::string title = entry.path().stem().string();
            if (auto clip = ReadWav(entry.path().string(), title))
                (*voBundle)[title] = std::make_shared<const eng::AudioClip>(std::move(*clip));
        }
        if (ec) eng::Log("No voice-over archive at " + path + "; its pages are silent");
    }
    // Reached on every path, with or without an archive, so a start that waits for the voices is
    // not held up by missing ones.
    VOsLoaded();
}
