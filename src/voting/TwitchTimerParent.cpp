// The vote countdown: its readout, its sounds, and handing over to the pick when it ends.
#include "voting/TwitchTimerParent.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/Services.h"
#include "story/controller/StoryParent.h"
#include "voting/TwitchClient.h"

// Counts the vote down and hands over to the pick. ResetTimer opens the vote and raises
// timerActive, without which PumpVotes drops what it drains. OnFrame gathers the votes and
// OnEndOfFrame takes off the time, while HardStop ends the countdown with no pick.
void TwitchTimerParent::OnSceneStart() {
    timer = -1;
}

void TwitchTimerParent::OnFrame() {
    OffAndOn::OnFrame();
    TwitchClient::PumpVotes();
}

void TwitchTimerParent::ResetTimer(bool isOneOption) {
    timer = isOneOption ? kOneOptionSeconds : kVoteSeconds;
    TwitchClient::timerActive = true;
    if (playOnClose) playOnClose->Play();
}

void TwitchTimerParent::HardStop() {
    timer = -1;
    if (playOnClose) playOnClose->Stop();
    TwitchClient::timerActive = false;
}

std::string TwitchTimerParent::Readout(float seconds) {
    // Written as a negation so that NaN also reads "0.0", as do 0 and the -1 mark.
    if (!(seconds > 0)) return "0.0";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1);
    return std::string(text, end.ptr);
}

void TwitchTimerParent::OnEndOfFrame() {
    if (timer != -1) {
        timer -= services().time.deltaTime;
        if (timer < 0) {
            StoryParent* sp = StoryParent::theParent;
            const bool speaking = sp && sp->voSource && sp->voSource->isPlaying();
            if (!speaking) {
                // The vote is marked stopped before the pick runs, so a countdown started from
                // within the pick would not be wiped out here.
                timer = -1;
                TwitchClient::timerActive = false;
                if (playOnFinish) playOnFinish->Play();
                if (playOnClose) playOnClose->Stop();
                if (sp) sp->FocusHighestTwitchNode();
                return;
            }
            // Waiting for the line to end: the timer must never land on the stopped mark.
            timer = std::max(timer, -0.5f);
        }
    }
    if (myText) myText->text = Readout(timer);
}
