// The terminal's words for every effect.
#include "effects/EffectLines.h"

// The views point at string literals, so a caller may keep one for as long as the program runs.
// The switch has no default: a new effect needs its own case here, or it falls through to the
// empty line at the end.
std::string_view EffectLine(Effects effect) {
    switch (effect) {
        // These effects share the empty line, which stands for nothing to print.
        case Effects::NONE:
        case Effects::ArtifactDestroy:
        case Effects::EndSpotlightNoSound:
            return {};
        case Effects::ShakeForAmnesia:
            return "(the room lurches, then lurches again)";
        case Effects::StartSpotlight:
            return "(click: a spotlight falls on Quibb)";
        case Effects::EndSpotlight:
            return "(click: the spotlight goes out)";
        case Effects::Shake:
            return "(the room shakes)";
        case Effects::ShakeBig:
            return "(the whole room shakes)";
        case Effects::StartShake:
            return "(everything starts to tremble)";
        // Two thumps, as StoryCamera::Elves1 shakes twice.
        case Effects::Elves1:
            return "(thump... thump)";
        case Effects::CrunchElves:
            return "(crunch crunch crunch)";
        case Effects::StartRain:
            return "(rain starts to fall)";
        case Effects::EndRain:
            return "(the rain stops)";
        // The count of slams matches the four shakes of the camera's routine, so a change to one
        // calls for a change to the other.
        case Effects::ShakeSlamHeadCar:
            return "(slam! slam! slam! slam!)";
        case Effects::Knocks:
            return "(knock, knock, knock, knock)";
        case Effects::FlashOfLight:
            return "(a blinding flash of white)";
        case Effects::StartGlow:
            return "(everything takes on a warm glow)";
        case Effects::BiteBottle:
            return "(crunch)";
        case Effects::StartAlarm:
            return "(an alarm wails; a red light sweeps the room)";
        case Effects::EndAlarm:
            return "(the alarm falls silent)";
        // Three knocks here against four for Knocks, in step with the three shakes of
        // StoryCamera::KnockOnMansion.
        case Effects::KnockOnMansion:
            return "(knock, knock, knock)";
        case Effects::HouseDestroy:
            return "(rumble, rumble, rumble... CRASH)";
        case Effects::FaceSnap:
            return "(snap!)";
        case Effects::DownVent:
            return "(clatter-clatter-clatter down the vent)";
        case Effects::StartFight:
            return "(click: the lights dim for a fight)";
        case Effects::EndFight:
            return "(the lights come back up)";
        // The words cover the alarm's end as well as the tumble, so both are told in one line.
        case Effects::Trip:
            return "(the alarm cuts out; Quibb goes tumbling)";
        case Effects::SwordFight:
            return "(clang! clang! clang! clang!)";
        case Effects::StopGlow:
            return "(the glow fades)";
        case Effects::ShakeBigEndAlarm:
            return "(a great jolt, and the alarm falls silent)";
        case Effects::StartFrogs:
            return "(frogs start hopping across the room)";
        case Effects::EndFrogs:
            return "(the last of the frogs hop away)";
    }
    // Reached only by a value without a case above, which then reads like a silent effect.
    return {};
}

// Built like EffectLine: literals for the known pieces, an empty view for NONE and for a value
// without a case.
std::string_view PieceLine(ScenePiece piece) {
    switch (piece) {
        case ScenePiece::NONE:
            return {};
        case ScenePiece::Ghost:
            return "(a little ghost bobs along beside Quibb)";
        case ScenePiece::ZoomInSlow:
            return "(the room slowly leans in)";
        // The order follows TerribleThingsParent, where the white fades from the first frame and
        // the beams come after 3.8 s.
        case ScenePiece::TerribleThings:
            return "(a white flash; the idol's eyes fire two green beams across the room)";
    }
    return {};
}
