#pragma once
// The arena's exit point (et008f): a room object on the core pack's shared
// model that, once its room script arms it, shows its effects and offers
// the player standing on it an action prompt. Taking the prompt sets a word
// shared by every et008f, which the arena's script reads; Stop clears it
// again and StartExitEffects plays the exit. Built by its catalogue class.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class et008f : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6008f;
    static constexpr std::uint32_t kBank = 0x6008f;
    // State bits.
    static constexpr std::uint32_t kSecondEffect = 0x1;
    static constexpr std::uint32_t kEffectsOn = 0x4;
    static constexpr std::uint32_t kFrozen = 0x10;
    // No prompt in the first updates; then within this squared distance.
    static constexpr int kQuietUpdates = 10;
    static constexpr float kReachSquared = 1.44f;
    static constexpr int kPromptCondition = 1, kPrompt = 112, kPromptPriority = 1;
    static constexpr int kMainEffect = 1, kSecondEffectNumber = 2;
    static constexpr int kExitPlayerEffect = 10, kExitOwnEffect = 12;
    static constexpr int kShowCue = 282, kExitCue = 281;
    // The keys of its shown effects and of the exit's.
    static constexpr int kShowKey = 0, kExitKey = 1;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // The exit: effect 10 on the player, 12 on itself (keyed 1 to it) and
    // "core" cue 281.
    void StartExitEffects();
    // The prompt-taken word and the armed word cleared, the exit's effects
    // killed.
    void Stop();
    // The arena script's names for the two.
    void PlayEnterCue() { StartExitEffects(); }
    void ResetTouch() { Stop(); }

    // Set once the player took the prompt of any et008f.
    static int PromptTaken();
    static void SetPromptTaken(int taken);

    std::uint32_t state = 0;
    std::int32_t effectNumber = kMainEffect;
    std::int32_t frameCounter = 0;
    std::int32_t armed = 0;

private:
    void UpdatePrompt();
    void UpdateEffects();

    static std::atomic<int> promptTaken_;
};

// The object as an et008f, or null when it is none.
et008f* AsEt008f(cObj* object);
