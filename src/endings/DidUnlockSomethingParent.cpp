// Filling an announcement panel.
#include "endings/DidUnlockSomethingParent.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

// Copies one unlock's title and picture into the panel, tinting and scaling the picture by
// shouldWhite, and leaves out displays that are null. Setting shouldBeOn comes last, once the
// contents are in place.
void DidUnlockSomethingParent::Setup(const GotUnlockData& myDat, bool shouldWhite) {
    if (myTitle) {
        myTitle->text = myDat.unlockTitle;
        myTitle->ForceUpdate();
    }
    if (myIcon) myIcon->sprite = myDat.icon;
    if (secondaryTitle) secondaryTitle->text = "Unlocked";
    if (myIcon) {
        const float s = shouldWhite ? kWhiteScale : kRedScale;
        myIcon->color = shouldWhite ? white : red;
        myIcon->transform().localScale = {s, s, s};
    }
    shouldBeOn = true;
}
