#pragma once
// The held artefact gm022a with its twin gm0230 and its eighteen ornaments
// gm0236 (on bones 87-104). Held by the player it follows the player's
// pose and plays the held motions the player's actions ask for; not held
// it stands in a fixed pose or runs the scripted scenes: a countdown to
// slow motion, the show with camera and sound, the burst, the fade and the
// pull toward the player. It shows itself and hides the twin while one of
// its show motions plays, the reverse otherwise; beyond 500 units from the
// player it hides with its ornaments.
//
// Actions: 0 pose, 1 countdown, 2 show, 3 held, 4 burst, 5 fade, 6 pull
// (no clamp: any other action runs nothing).
//
// The static words and operations of the room scripts' and the player's
// earlier calls stay as the record of the last artefact (there is one in
// the game): they work on any object, and on an artefact they are its own
// operations.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm022a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5022a, kTwinId = 0x50230, kOrnamentId = 0x50236;
    enum eAction : int {
        kActionPose = 0,
        kActionCountdown = 1,
        kActionShow = 2,
        kActionHeld = 3,
        kActionBurst = 4,
        kActionFade = 5,
        kActionPull = 6,
        kActionCount = 7,
    };
    static constexpr int kOrnaments = 18, kFirstOrnamentBone = 87;
    static constexpr int kTimeChannel = 1;
    static constexpr int kSlowChannel = 6, kPlayerChannel = 1;
    static constexpr float kSlowScale = 0.05f;
    static constexpr int kSlowEffect = 148, kEndEffect = 149;
    static constexpr float kCountdownFrames = 180.0f, kPullFrames = 180.0f;
    static constexpr float kHideDistanceSq = 250000.0f;
    static constexpr float kTurnStep = 0.020944f;
    static constexpr float kBurstScale = 5.0f;
    static constexpr int kHeldMotion = 0x770;
    // The earlier names: action 3 is the carry, stage n its step 2n.
    static constexpr int kCarriedAction = kActionHeld, kLastStage = 10;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Show() override;
    void Hide() override;
    void Disable() override;
    void Enable() override;
    void Activate() override;
    void Deactivate() override;
    void SetSwitch(int code) override { OnSignal(code); }
    // Every code first stops the turn (see the .cpp for the codes).
    void OnSignal(int code);

    void BeginHold();
    void EndHold();
    // Action 3 at step 2n for n 1-10, else step 0 (parameter 0).
    void PlayHeldMotion(int n);
    void StartShow() { SetAction(kModeNormal, kActionShow, 0, 0); }
    void StartShowAt2() { SetAction(kModeNormal, kActionShow, 2, 0); }
    void StartShowAt4() { SetAction(kModeNormal, kActionShow, 4, 0); }
    // The show action at the step (the value), queued by the wall gm0139
    // it stands with; taken as its Update starts.
    static constexpr std::int32_t kCommandShowStep = 0x7ed9;
    void ApplyCommand(std::int32_t command, std::int32_t value);
    void StartSlowMotion();
    void StopSlowMotion(int withEffect);
    // The artefact shown (its bones free) or hidden (its bones fixed, the
    // idle effect ended).
    void SetShown(int show);
    void UpdateTwinSwap();
    void UpdatePull();
    // Whether n (0x000-0x00c) is one of the show motions.
    static bool IsShowMotion(int n);

    cObj* Ornament(int i) const;
    cObj* Twin() const;

    // ---- the record of the last artefact and the earlier calls
    static gm022a* As(cObj* object);
    static void StartTimeSlow(cGameObj* clock);
    static void EndTimeSlow(cGameObj* clock, int withEndEffect);
    // The artefact's held word (the record's for another object).
    static int IsHeld(cGameObj* clock);
    static void SetHeld(cGameObj* clock, int held);
    static void OnCarried(cGameObj* clock);
    static void OnReleased(cGameObj* clock);
    static void SetStage(cGameObj* clock, int n);
    static std::int32_t heldWord;
    static std::int32_t carriedWord;

    D3DXVECTOR4 pullStart{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 pullStartRotation{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 pullTarget{0.0f, 0.0f, 0.0f, 0.0f};
    float pullTimer = 0.0f;
    std::int32_t pullActive = 0;
    cObjRef ornaments[kOrnaments];
    cObjRef twin;
    std::int32_t held = 0;
    float countdown = 0.0f;
    std::int32_t turning = 0;
    std::int32_t idleEffectOn = 0;
    std::int32_t shown = 1;
    // The motion number playing (-1: none), the camera hold word.
    std::int32_t playing = -1;
    std::int32_t cameraHold = 0;

private:
    int PlayOwn(int n, float blend, const char* seq = nullptr, std::uint32_t motionFlags = 0);
    void StartIdleEffect();
    template <class F>
    void ForOrnaments(F f);

    void ExecPose();
    void ExecCountdown();
    void ExecShow();
    void ExecHeld();
    void ExecBurst();
    void ExecFade();
    void ExecPull();
    void ShowCamera();
};

// The twin: hidden and following the artefact's pose while the artefact
// shows, shown with its effect otherwise.
class gm0230 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50230;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override { cRoomObj::Release(); }

    void LinkTo(cObj* parent);
    void SetShown(int show);
    void CopyParentPose();

    std::int32_t following = 0;
    cObjRef parent;
    std::int32_t effectOn = 0;
    std::int32_t effectAllowed = 1;
};

// An ornament: loops the first motion of its pack from its own phase.
class gm0236 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50236;
    static constexpr float kPhaseFrames = 30.0f;
    static constexpr int kPhases = 6;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override { cRoomObj::Release(); }
};
