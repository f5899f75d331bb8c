// The music player's objects: its players, the fight's two parts, the ambience, the clips.
#pragma once
#include <string>

#include "engine/Scene.h"

class MusicManager;
struct MusicBank;

// The score as every scene of this process plays it, loaded by the first call (from the
// scores of `contentDir`, see MusicFolder).
const MusicBank& GameMusicBank(const std::string& contentDir = "");

// Builds the music player into `scene` with the score's tracks (shared by every scene the
// process builds: the score is read and the synthesiser readied once).
MusicManager& BuildMusic(eng::Scene& scene);
