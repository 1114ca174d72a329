/*
 * Shows one of four meshes for a choice made by trigger bits and turns that choice into a number.
 * SelectMesh stores the selection that GetSelectionValue reads later; the static calls first check
 * that the object is this prop.
 */
#include "prop/es0027.h"

#include "prop/scene/cScenePropObj.h"

namespace {

constexpr std::uint32_t kChoiceBits[es0027::kChoices] = {0x20, 0x40, 0x10, 0x80};
constexpr int kChoiceValues[es0027::kChoices] = {8, 6, 4, 10};

} // namespace

int es0027::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    // The expression is optional: a pack without it still initialises.
    if (const void* exp = ownPack.FindByExt("exp", 0))
        expression.Bind(this, ExpFile::Make(exp, ownPack.SizeByExt("exp", 0)));
    for (int i = 0; i < kChoices; ++i)
        HideMesh(i);
    ShowMesh(0);
    selection = 0;
    UpdateMatrices();
    return 1;
}

void es0027::PostUpdate()
{
    ScenePropSteps::MatricesAndExpression(*this);
}

void es0027::SelectMesh(std::uint32_t triggerBits)
{
    selection = 0;
    // Table order decides when several bits are set: 0x60 meets 0x20 first and gives selection 1.
    for (int i = 0; i < kChoices && selection == 0; ++i)
        if ((triggerBits & kChoiceBits[i]) != 0)
            selection = i + 1;
    for (int i = 0; i < kChoices; ++i)
        HideMesh(i);
    ShowMesh(selection >= 2 ? selection - 1 : 0);
}

int es0027::GetSelectionValue() const
{
    return selection >= 1 && selection <= kChoices ? kChoiceValues[selection - 1] : -1;
}

void es0027::TakeChoice(cObj* object, std::uint32_t triggerBits)
{
    if (es0027* prop = AsChoiceProp(object))
        prop->SelectMesh(triggerBits);
}

int es0027::GetChoiceValue(cObj* object)
{
    const es0027* prop = AsChoiceProp(object);
    return prop != nullptr ? prop->GetSelectionValue() : -1;
}
