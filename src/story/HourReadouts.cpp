// Hour and location readouts, kept up to date from the run data every frame.
#include "story/HourReadouts.h"

#include "custom/DialogManager.h"
#include "engine/Saturating.h"
#include "story/LirraScript.h"
#include "story/controller/StoryParent.h"

// Size and colour tags are opened but not closed, each overriding the one before. Dialog props
// supply both words when present; otherwise the run data chooses them, with IsHotdog checked
// before IsDetective.
std::string DescribeHours::Describe(const std::string& smallSize,
                                    const std::string& bigSize) const {
    const std::string hours = std::to_string(StoryParent::GetRunData("Hours"));
    std::string until, unit;
    if (DialogManager::props) {
        until = DialogManager::props->untilText;
        unit = DialogManager::props->hoursText;
    } else {
        const char* word = StoryParent::GetRunData("IsHotdog") != 0      ? "Hotdogs"
                           : StoryParent::GetRunData("IsDetective") != 0 ? "Investigation"
                                                                         : "Interview";
        until = std::string("Time Until ") + word;
        unit = "hours";
    }
    return "<#" + textColor + "><size=" + smallSize + ">" + until + ":<br><size=" + bigSize +
           "><#" + numberColor + ">" + hours + "<#" + hourColor + "> " + unit;
}

// Compares the inputs of the last build and also the texts themselves, so a display changed by
// other code is rebuilt on the next frame. A display that isn't set is skipped, and the prop words
// count only while props exist.
bool DescribeHours::UpToDate() const {
    if (!shown_) return false;
    const Shown& s = *shown_;
    const auto& props = DialogManager::props;
    return s.custom == props.has_value() && s.hours == StoryParent::GetRunData("Hours") &&
           s.isHotdog == StoryParent::GetRunData("IsHotdog") &&
           s.isDetective == StoryParent::GetRunData("IsDetective") &&
           (!props || (s.until == props->untilText && s.unit == props->hoursText)) &&
           s.textColor == textColor && s.hourColor == hourColor && s.numberColor == numberColor &&
           (!myText || myText->text == s.text) && (!myText2 || myText2->text == s.text2);
}

void DescribeHours::OnFrame() {
    if (UpToDate()) return;
    if (myText) myText->text = Describe("24", "31");
    if (myText2) myText2->text = Describe("3.5", "5");
    const auto& props = DialogManager::props;
    // Taken after the texts are written, because UpToDate compares the displays with these copies.
    // The values are positional and must follow the field order of Shown.
    shown_ = Shown{StoryParent::GetRunData("Hours"),
                   StoryParent::GetRunData("IsHotdog"),
                   StoryParent::GetRunData("IsDetective"),
                   props.has_value(),
                   props ? props->untilText : "",
                   props ? props->hoursText : "",
                   textColor,
                   hourColor,
                   numberColor,
                   myText ? myText->text : "",
                   myText2 ? myText2->text : ""};
}

// Only the colour members change here; the next OnFrame sees that they differ from the snapshot
// and rebuilds the texts.
void DescribeHours::ChangeColor() {
    // A negative background becomes a huge index and fails the checks below. Each list is checked
    // by itself, so a short or empty one leaves its colour as it was.
    const auto i = static_cast<size_t>(StoryParent::GetSaveData("Background"));
    if (i < textColors.size()) textColor = textColors[i];
    if (i < hourColors.size()) hourColor = hourColors[i];
    if (i < numberColors.size()) numberColor = numberColors[i];
}

std::string SetToHoursLeft::Sentence() {
    const std::string tail = " hours left.\n\n<#AB3B3B>He must choose his actions wisely.";
    // This mode shows a fixed 30 and doesn't read Hours. The name is written out here because
    // OnFrame sets the text again each frame, while LirraScript rewrites page texts just once, at
    // scene start.
    if (LirraScript::isLirraStatic) return "Veddo has 30" + tail;
    // With Hours at 12 this reads 11; the saturating add keeps the lowest possible value from
    // overflowing.
    return "Quibb has " + std::to_string(eng::SaturatingAdd(StoryParent::GetRunData("Hours"), -1)) +
           tail;
}

void SetToHoursLeft::OnFrame() {
    if (myText) myText->text = Sentence();
}

void DescribeLocation::OnFrame() {
    if (myText) myText->text = StoryParent::location;
    if (myText2) myText2->text = StoryParent::location;
}
