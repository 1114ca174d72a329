#pragma once
// gm0139: a wall that breaks open when struck (one class for gm0139,
// gm013a and gm0601-gm0603). The damage box takes the hit; the wall swaps
// to its broken meshes, shakes the pad and starts its break effect along
// the hit. gm0139 and gm013a stand with a gm022a: once broken, a player
// close to it is offered the break prompt (player action 387), after which
// the wall waits for game flag 266 and restores itself 300 frames later.
//
// Actions: 0 whole, 1 broken, 2 restore after the flag, 3 after the prompt
// (above 3 runs 0).

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "gimmick/gm00/gm00Bank.h"

#include <cstdint>

class cDmgWk;
class cHitScr;
class EspHandle;

class gm0139 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50139, kIdB = 0x5013a, kIdC = 0x50601, kIdD = 0x50602, kIdE = 0x50603;
    static constexpr std::uint32_t kChildId = 0x5022a;
    enum eAction : std::int32_t { kActionWhole, kActionBroken, kActionRestore, kActionPrompted, kActionCount };
    // GameFlags word 18: flags 266, 267 and 268 of the bitset from word 10.
    static constexpr int kFlagWord = 18;
    static constexpr std::uint32_t kFlag266 = 0x200000, kFlag267 = 0x100000, kFlag268 = 0x80000;
    static constexpr std::uint32_t kSolidOffFlag = 2;
    static constexpr std::uint32_t kFadeOffBits = 0x40400000;
    static constexpr int kBreakCue = 746;
    static constexpr int kShakeFrames = 80, kHardShakeFrames = 30;
    static constexpr float kRestoreFrames = 300.0f;
    static constexpr float kPromptReach = 5.0f;
    // The child's show action and the steps the wall asks of it.
    static constexpr int kChildAction = 2, kChildBroken = 2, kChildRestore = 0, kChildPrompted = 4;
    static constexpr int kRejectTypes[5] = {356, 362, 413, 401, 404};

    // 1 for an id of the class.
    static bool IsWall(std::uint32_t id);
    // The id's tag ("gm0139", ...), null for another.
    static const char* Tag(std::uint32_t id);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;
    // The player's acceptance of the break prompt: action 1 -> 3, else
    // nothing.
    void OnPromptAccepted();
    // The prompt's paired action (3), from the player's worker: queued,
    // accepted at the wall's next Update.
    void EnterPairedAction(int action, int step) override;
    static constexpr std::int32_t kCommandPromptAccepted = 0x7eda;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    cDmgWk* DamageBox() const;
    EspHandle* BreakEffect() const;

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    D3DXVECTOR4 hitDirection{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t hittable = 1;
    cObjRef child;
    float timer = 0.0f;
    std::int32_t shake = 0, hardShake = 0;

private:
    void ActWhole();
    void ActBroken();
    void ActRestore();
    void ActPrompted();
    void Shake();
    void OfferPrompt();
    void SetSolidOff(bool on);
    void RestoreWhole();
    // The child's show action at the step, through its queue.
    void ChildStep(int step);
    int Effect(int n);
};

gm0139* AsGm0139(cObj* object);
