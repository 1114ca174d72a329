#pragma once
// The weapon-set display (position slot 6): on a weapon switch the hand and
// foot weapons of sets 0 and 1 (element 0x10000402) with the active set
// marked, shown for 60 frames once its mark has played, then faded out.

#include "ui/hud/cHudManagerBase.h"

class cHudWeaponSetDisplay : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 0x10000402u;
    static constexpr int kSlot = 6, kLayer = 31, kShowFrames = 60;
    static constexpr std::uint32_t kMask = 0xFFFF0000u, kLayerMask = 0xFFFFFDFFu;
    static constexpr int kSetParts[2][2] = {{11, 12}, {21, 22}};
    static constexpr int kMarkParts[2] = {10, 20};
    static constexpr int kMarkedNode = 901, kUnmarkedNode = 900;
    static constexpr float kFadeOut = 0.025f, kTargetFade = 0.1f;

    void Start();
    void Reset() { Close(); }
    void Frame();
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || work == element)
            element = nullptr;
    }
    void RequestShow() { showRequest = 1; }
    void Close();
    // Layer 31 hidden while 0.
    void SetLayerVisible(int on);
    // Layer mode 1 draws the element with mask 0xFFFFFDFF.
    void SetLayerMode(int mode) { layerMode = mode; }
    // The facade's target object changed: the shown element fades out with
    // an object and back in without.
    void Target(const void* object);

    int IsShowRequested() const { return showRequest; }
    int GetCountdown() const { return countdown; }
    int GetLayerMode() const { return layerMode; }
    cHudWork* GetElement() const { return element; }

private:
    void ShowSets();

    cHudWork* element = nullptr;
    std::int32_t showRequest = 0;
    std::int32_t countdown = 0;
    std::int32_t layerMode = 0;
    std::int32_t fading = 0;
};

cHudWeaponSetDisplay& HudWeaponSetDisplay();
