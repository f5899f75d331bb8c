// The readouts of the day: hours until the episode's end, hours left, and where Quibb is.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Display.h"

// The hours readout: one text on the screen, one placed in the scene.
class DescribeHours : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;
    eng::TextDisplay* myText2 = nullptr;
    std::string textColor = "AB3B3B";
    std::string hourColor = "AB3B3B";
    std::vector<std::string> textColors;
    std::vector<std::string> hourColors;
    // The hours figure itself: white on the dark backdrops, ink on a light one.
    std::string numberColor = "ffffff";
    std::vector<std::string> numberColors;

    void OnFrame() override;
    void ChangeColor();
    // The readout's text for a text size pair (the screen uses 24/31, the scene 3.5/5).
    std::string Describe(const std::string& smallSize, const std::string& bigSize) const;

  private:
    // What the texts were last built from, and what they were set to: they are built again
    // only when one of these changed.
    struct Shown {
        int64_t hours = 0, isHotdog = 0, isDetective = 0;
        bool custom = false;
        std::string until, unit, textColor, hourColor, numberColor, text, text2;
    };
    bool UpToDate() const;
    std::optional<Shown> shown_;
};

// "Quibb has N hours left." on a page: N is one less than the hours, the hour leaving costs.
class SetToHoursLeft : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;
    void OnFrame() override;
    static std::string Sentence();
};

class DescribeLocation : public eng::Component {
  public:
    eng::TextDisplay* myText = nullptr;
    eng::TextDisplay* myText2 = nullptr;
    void OnFrame() override;
};
