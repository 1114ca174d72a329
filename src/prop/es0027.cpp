#include "prop/es0027.h"

namespace {

constexpr std::uint32_t kChoiceBits[es0027::kChoices] = {0x20, 0x40, 0x10, 0x80};
constexpr int kChoiceValues[es0027::kChoices] = {8, 6, 4, 10};

} // namespace

void es0027::TakeChoice(cObj* object, std::uint32_t triggerBits)
{
    es0027* prop = AsChoiceProp(object);
    if (prop == nullptr)
        return;
    prop->choice = 0;
    for (int i = 0; i < kChoices && prop->choice == 0; ++i)
        if ((triggerBits & kChoiceBits[i]) != 0)
            prop->choice = i + 1;
    for (int i = 0; i < kChoices; ++i) {
        if (prop->choice == i + 1)
            prop->ShowMesh(i);
        else
            prop->HideMesh(i);
    }
}

int es0027::GetChoiceValue(cObj* object)
{
    const es0027* prop = AsChoiceProp(object);
    return prop != nullptr && prop->choice >= 1 && prop->choice <= kChoices ? kChoiceValues[prop->choice - 1] : -1;
}
