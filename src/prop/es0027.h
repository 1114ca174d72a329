#pragma once
// The choice prop es0027: an event's player takes one of four selections by
// the menu trigger bits (back, the second back, decide, mode), shown on its
// meshes 0-3; the selection gives the room script its value.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

class es0027 : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;

    static constexpr std::uint32_t kId = 0xb0027;
    static constexpr int kChoices = 4;

    // Own model and expression, meshes 1-3 hidden and mesh 0 shown.
    int Init() override;
    void PostUpdate() override;

    // The selection from the trigger bits: the first of 0x20, 0x40, 0x10,
    // 0x80 gives 1-4, none 0. Mesh 1, 2, 3 for selections 2-4, mesh 0 for
    // 0 and 1.
    void SelectMesh(std::uint32_t triggerBits);
    // 8, 6, 4, 10 for selections 1-4, else -1.
    int GetSelectionValue() const;

    // The event code's calls on any object (nothing, -1, for another).
    static void TakeChoice(cObj* object, std::uint32_t triggerBits);
    static int GetChoiceValue(cObj* object);

    std::int32_t selection = 0;
};

inline es0027* AsChoiceProp(cObj* object)
{
    return object != nullptr && object->objId == es0027::kId ? dynamic_cast<es0027*>(object) : nullptr;
}
