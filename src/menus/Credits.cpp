// Credits: opened from the settings (or straight from the main menu on phones and the web).
#include "menus/Credits.h"

#include "story/controller/StoryParent.h"

void CreditsNode::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    if (StoryParent* sp = StoryParent::theParent) {
        sp->SetCreditsActive();
        sp->UnShowOptions();
    }
}

CreditsBack::~CreditsBack() {
    if (me == this) me = nullptr;
}

void CreditsBack::OnCreate() {
    me = this;
    TintedButton::OnCreate();
}

void CreditsBack::OnTouch() {
    HoverSensor::OnTouch();
    StoryParent::CallClickSound();
    StoryParent* sp = StoryParent::theParent;
    if (!sp) return;
    sp->SetCreditsDeactive();
    if (StoryParent::oS == OS::WindowsAndOther)
        sp->ShowOptions();
    else
        sp->SetMainActive(false);
}
