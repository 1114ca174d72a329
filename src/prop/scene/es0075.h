#pragma once
// The cloth accessory es0075 (ids pl0037, es0075, es070f): worn on a
// partner's bone or standing alone in the game-over room; motions by type
// (4 runs on into 5, whose cloth hold pins the three cloths to their bones
// until the next Init), the second mesh its wearer shows, es070f's
// cut-scene palettes by the hook table. es0075 itself is put away in every
// frame of a kind-0 event.
//
// The game-over room's calls (SetCommand, EndWord, MotionFrame) take any
// object: on an es0075 they play types 7 and 8 and read its motion; on
// another object (the room tests' placements) they keep the room's record.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

class cObj;

class es0075 : public cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>> {
public:
    using cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>::cSceneHooked;
    static constexpr std::uint32_t kId = 0xb0075;
    static constexpr std::uint32_t kPl0037 = 0x10037;
    static constexpr std::uint32_t kEs070f = 0xb070f;
    // The effect bank of types 4 and 5.
    static constexpr std::uint32_t kEffectOwner = 0x21010;
    static constexpr int kShow = 7;
    static constexpr int kClose = 8;
    static constexpr int kHoldType = 5;
    static constexpr int kClothCount = 3;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void EventHide() override { ResetCloths(); }

    // By the id's column of the motion table; another id does nothing.
    void PlayMotion(int type);
    // The wearer's cloths into the accessory, the wearer as the collision
    // owner (pl0037: cloths 0 and 2; es0075 and es070f: cloth 0).
    void LoadCloths(cGameObj* owner);
    // Mesh 1 hidden and mesh 2 shown (the reverse of Init's).
    void ShowSecondMesh();

    // The game-over room's calls.
    struct cState {
        int command = 0;
        float frame = 0.0f;
        int endWord = 0;
        bool motionHeld = false;
    };
    static cState& State();
    static void Reset();
    // Nothing for null.
    static void SetCommand(cObj* prop, int command);
    // 0 for null.
    static int EndWord(const cObj* prop);
    static float MotionFrame(const cObj* prop);

    // The last motion step's end result.
    std::int32_t motionFinished = 0;
    std::int32_t motionType = 0;
    // Set by type 5: the cloths stay on their bones.
    std::int32_t clothHold = 0;
};
