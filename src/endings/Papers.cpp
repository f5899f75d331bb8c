// The sheet table: titles, episodes and the rewards completing a sheet stores.
#include "endings/Papers.h"

#include <charconv>

#include "endings/RewardPictures.h"

namespace {

// The reward keys are the save format: a player's record names them, so they never change.
constexpr PaperRow kRows[kPaperCount] = {
    {Papers::TheInterview1, "The Interview", 0, "DidUnlockBack5", "interview background",
     "InterviewFinished"},
    {Papers::TheInterview2, "Interview, Page 2", 0, "", "", ""},
    {Papers::VovozoGuilty, "Vovozo was Guilty", 0, "DidUnlockBack9", "frog background",
     "FinalEndings"},
    {Papers::AroundTown, "Around Town", 0, "DidUnlockCursor1", "hand cursor", "AroundTownFinished"},
    {Papers::MayorTomsOffice, "Mayor Zir's Office", 3, "DidUnlockTrail3", "blue-yellow trail",
     "MayorTomsOfficeFinished"},
    {Papers::DetectiveEndings, "Main Detective Endings", 3, "DidUnlockBack4",
     "detective background", "DetectiveFinished"},
    {Papers::VizorHotdogBoyCase, "Murder: by Vizor the Hotdog Boy", 3, "DidUnlockTrail2",
     "pink trail", "VizorHotdogBoyFinished"},
    {Papers::EyesCase, "Mystery of 1000 Eyes", 3, "DidUnlockCursor9", "frog cursor",
     "EyesFinished"},
    {Papers::BugVigilanteCase, "Bug Vigilante Case", 3, "DidUnlockCursor7", "detective cursor",
     "BugVigilanteFinished"},
    {Papers::CantFindCatCase, "I Can't Find my Cat", 3, "DidUnlockCursor5", "pointer cursor",
     "CantFindCatFinished"},
    {Papers::AroundTownHotdog, "Around Town, Hotdog", 2, "DidUnlockCursor6", "hotdog cursor",
     "AroundTownHotdogFinished"},
    {Papers::ForgotHotdogs, "Forgot the Hotdogs", 2, "DidUnlockBack6", "green background",
     "ForgotHotdogsFinished"},
    {Papers::ForgotStand, "Forgot Stand", 2, "DidUnlockTrail1", "red trail", "ForgotStandFinished"},
    {Papers::ForgotMarketing, "Forgot Marketing", 2, "DidUnlockCursor3", "key cursor",
     "ForgotMarketingFinished"},
    {Papers::HotdogEndings, "Frankfable", 2, "DidUnlockBack2", "hotdog background",
     "HotdogEndingsFinished"},
    {Papers::GiveGifts, "Santa Duties", 1, "DidUnlockCursor4", "wand cursor", "GiveGiftsFinished"},
    {Papers::SantaEndings, "Quibb was Santa", 1, "DidUnlockBack3", "santa background",
     "SantaEndingsFinished"},
    {Papers::BugCase2, "Bug Vigilante", 3, "", "", ""},
};

// Ties the start of a reward key to the kind whose picture table it uses and to the line that
// describes it.
struct KindPrefix {
    std::string_view prefix;
    RewardKind kind;
    std::string_view description;
};
// No prefix here is the start of another, so the order of the rows does not matter. Hats have no
// row: a hat key would take the last return of PaperReward.
constexpr KindPrefix kKinds[] = {
    {"DidUnlockCursor", RewardKind::Cursor, "New Cursor"},
    {"DidUnlockTrail", RewardKind::Trail, "New Trail"},
    {"DidUnlockBack", RewardKind::Background, "New Background"},
};

}  // namespace

// The enumeration value is used directly as the position in kRows; the row's own paper field is
// not looked at. The rows must therefore stand in the order of the enumeration, or a sheet gets
// another one's title and reward.
const PaperRow* FindPaperRow(Papers paper) {
    const auto v = static_cast<int32_t>(paper);
    if (v < 0 || v >= kPaperCount) return nullptr;
    return &kRows[v];
}

TitleAndDLC PaperTitleAndDLC(Papers paper) {
    const PaperRow* row = FindPaperRow(paper);
    // Episode 0 also belongs to real sheets, so the empty title is what tells an unknown number
    // apart.
    if (!row) return TitleAndDLC("", 0);
    return TitleAndDLC(std::string(row->title), row->episode);
}

// Builds the reward from the row's key alone: the prefix gives kind and description, the digits
// behind it the picture. An empty key in the result means that there is nothing to store.
UnlockAndUnlockVar PaperReward(Papers paper) {
    const PaperRow* row = FindPaperRow(paper);
    if (!row || row->rewardKey.empty()) return UnlockAndUnlockVar("", "", "", "", false);
    // The key names the reward: "DidUnlockBack5" is background 5, whose picture it shows.
    for (const KindPrefix& k : kKinds) {
        if (!row->rewardKey.starts_with(k.prefix)) continue;
        // For "DidUnlockCursor1" the prefix takes 15 characters and "1" is left.
        const std::string_view digits = row->rewardKey.substr(k.prefix.size());
        // Stays -1 when no digits follow the prefix, and RewardPicture answers that with an empty
        // name.
        int32_t index = -1;
        std::from_chars(digits.data(), digits.data() + digits.size(), index);
        return UnlockAndUnlockVar(std::string(row->rewardKey), std::string(row->rewardTitle),
                                  std::string(k.description), RewardPicture(k.kind, index), true);
    }
    // A key of no listed kind still gives its reward, only without description and picture. The
    // keys now in kRows all match a prefix.
    return UnlockAndUnlockVar(std::string(row->rewardKey), std::string(row->rewardTitle), "", "",
                              true);
}
