// Wiring the score into the music player: a clip for every track a page can ask for.
#include "scene/MusicScene.h"

#include "assets/MusicBank.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "menus/MusicManager.h"

const MusicBank& GameMusicBank(const std::string& contentDir) {
    static const MusicBank bank = [&] {
        MusicBank b = LoadMusicBank(MusicFolder(contentDir));
        // One line for the whole score: the game plays on without music.
        if (!b.problems.empty()) eng::Log(b.problems.front());
        return b;
    }();
    return bank;
}

namespace {

eng::AudioSource& MusicSource(eng::Scene& scene, const char* name) {
    auto& s = scene.CreateObject(name).AddComponent<eng::AudioSource>();
    s.isMusic = true;
    return s;
}

}  // namespace

MusicManager& BuildMusic(eng::Scene& scene) {
    const MusicBank& bank = GameMusicBank(scene.services().resources.root());
    eng::GameObject& obj = scene.CreateObject("Music");
    MusicManager& m = obj.AddComponent<MusicManager>();
    m.myAudioSource = &MusicSource(scene, "Music Player");
    m.crossfadeSource = &MusicSource(scene, "Music Crossfade");
    m.defaultBack = &MusicSource(scene, "Music Ambience");
    m.defaultBack->clip = bank.Clip("Ambience");
    m.defaultBack->loop = true;
    m.defaultBack->volume = 0;

    auto& fight = scene.CreateObject("Fight Music").AddComponent<LoopTrackWithIntro>();
    fight.intro = &MusicSource(scene, "Fight Intro");
    fight.loop = &MusicSource(scene, "Fight Loop");
    fight.intro->clip = bank.Clip("FightIntro");
    fight.loop->clip = bank.Clip("FightLoop");
    fight.loop->loop = true;
    m.fightMusic = &fight;

    // Each value plays the track of its own name; the fight, the bedroom's silence and the CD
    // player are not clips.
    m.myClips.resize(kEnumCount<Music>);
    for (int32_t i = 0; i < kEnumCount<Music>; ++i)
        m.myClips[i] = bank.Clip(std::string(MusicName(Music(i))));
    m.backTracks = {Music::LowKey, Music::Upbeat, Music::ThemeRepeat, Music::Secondary};
    return m;
}
