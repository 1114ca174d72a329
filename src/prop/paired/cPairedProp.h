#pragma once
// What every paired prop shares: the two ids of a class (et0060 + n and its
// second-group twin et0070 + n) with the pack and effect-bank rule, the
// motion names in the partner's pack, the action dispatch, the hold's
// release test and speed coupling, the scaled countdown, the bone-driven
// mesh fade and the prop-use bits.
//
// A paired prop plays the motion its partner's pack holds for it and runs at
// its partner's speed, so both stay in step without trading frame numbers.

#include "event/figure/FigureOps.h"
#include "model/MotFile.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstddef>
#include <cstdint>

class EspHandle;
class cAtHit;
class cModelNode;
struct SeqWindow;

namespace PairedProp {

constexpr std::uint32_t kFirstGroup = 0x60060;
constexpr std::uint32_t kSecondGroup = 0x60070;
constexpr std::uint32_t kGroupSpan = 0x10;
// The player's pack, where the player's moves keep their props' motions.
constexpr char kPlayerPack[] = "pl0010";
// What the props' probes and sparks meet.
constexpr std::uint32_t kGroundMask = 0x40002a;
// Update category of the player's link props.
constexpr int kLinkCategory = 2;
// Countdown of the player-owned fades.
constexpr float kFadeFrames = 60.0f;
// An effect keyed to its prop (key 0, the prop as key owner).
constexpr int kPropKey = 0;
// Game-state word 6 bit that holds the player's side (props included).
constexpr std::uint32_t kPausePlayerSide = 0x40000000;
// The object flag every enemy-partner prop sets.
constexpr std::uint32_t kObjFlagPaired = 0x800;
// Word 2's abort bits (an event holds the game, a cut-in runs).
constexpr std::uint32_t kAbortBits = 0xc0400000;
// Word 2's bits that end a driven copy of the double's (script control, an
// event).
constexpr std::uint32_t kDrivenEndBits = 0x80000000u | 0x40000000u | 0x400000u;

// "et<nnnn>" of an id's low 16 bits (its pack's and bank's name).
struct cClassTag {
    explicit cClassTag(std::uint32_t id);
    char text[8];
};

// The first-group id of a class id: et0072 gives et0062, et0062 itself.
std::uint32_t FirstGroupId(std::uint32_t id);
bool IsSecondGroup(std::uint32_t id);
// "<pack>.dat\<first-group id>_<nnn>.mot" (number in three lower-case hex
// digits); with seq 0-9 the sequence "..._<nnn>_<seq>.seq". false when the
// name does not fit or the number or sequence is out of range.
bool MotionPath(char* out, std::size_t size, const char* pack, std::uint32_t firstId, int number, int seq = -1);

// The special props' tints by group (1-3; others white), as multipliers.
struct cTint {
    float r, g, b;
};
const cTint& TintOf(int group);
// A point of the bone's space in the world.
D3DXVECTOR4 BonePoint(const cModelNode& bone, const D3DXVECTOR4& local);
// The object's forward (z) axis in the world.
D3DXVECTOR4 ForwardOf(cObj& object);

// The one table of the props' pack loads: the pack, whether it binds its
// expression file and its sound bank, the owner and name its effect bank
// ("<pack>.dat\<bank>.eff") is registered under, and the name of its model
// files (null: the pack's own).
struct cPackLoader {
    const char* loader;
    std::uint32_t pack;
    bool expression;
    std::uint32_t owner;
    const char* bank;
    bool soundBank;
    const char* model = nullptr;
};
inline constexpr int kPackLoaders = 17;
extern const cPackLoader kPackLoaderTable[kPackLoaders];
// The row of the pack id, or null.
const cPackLoader* FindPackLoader(std::uint32_t packId);

} // namespace PairedProp

class cPairedProp : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    // Whether the id is the class's first-group id or its twin.
    static bool ServesId(std::uint32_t firstId, std::uint32_t id)
    {
        return id == firstId || id == firstId + PairedProp::kGroupSpan;
    }
    // Loads the pack of packId (model, textures, with `expression` its
    // expression file) and registers its effect bank under the class's
    // first-group owner, counted: both groups' props share one bank. 0 when
    // the model does not load.
    // A pack of the loader table takes its row's expression and sound bank;
    // another its own id's, with the flags given.
    int LoadPairedPack(std::uint32_t firstId, std::uint32_t packId, bool expression, bool soundBank = false);
    // Only the model and textures of the pack of packId ("<id>.dat", its
    // files named `model`, null: the pack's own); 0 when the model does not
    // load.
    int LoadPackModel(std::uint32_t packId, const char* model = nullptr);
    // Gives the bank's use back (once).
    void ReleasePairedBank();
    // The owner of every effect of the prop (the first-group id).
    std::uint32_t EffectOwner() const { return firstGroupId; }

    // The prop's motion `number` of the partner's pack (with sequence seq
    // when 0-9): PlaySeq when the sequence is there, else Play; 1 when the
    // motion was found. Missing, the motion player ends at once.
    int PlayPartnerMotion(const char* pack, int number, int seq, float blend = 0.0f, std::uint32_t flags = 0);
    // The same with the motion named by motionId and its sequence by seqId
    // (a copy prop plays its model's motions with sequences of its own).
    int PlayNamedMotion(const char* pack, std::uint32_t motionId, std::uint32_t seqId, int number, int seq,
                        float blend = 0.0f, std::uint32_t flags = 0);
    // For a class whose motions and bank are its own: motion `number` of
    // its pack ("<tag>.dat\<tag>_<nnn>.mot", with its "_0.seq" when seq);
    // that motion as a layer at weight 0 (null when it fails); its bank
    // "<tag>.dat\<tag>.eff" under its id, counted.
    int PlayOwnMotion(int number, bool seq, std::uint32_t flags = 0, float blend = 0.0f);
    cMotion::Layer* OwnLayer(int number);
    void RegisterOwnBank();
    // The prop's motion `number` of the pack (invalid when it is missing).
    MotFile PartnerMotion(const char* pack, int number) const;
    // Effect n of the prop's bank on the handle, keyed to the prop.
    int StartEffect(EspHandle* handle, int n, int subVariant = kObjEffectAnyVariant);
    // Effect n of another owner's bank (a partner's) on the handle (null: on
    // the prop), keyed to the prop.
    int StartOwnerEffect(EspHandle* handle, std::uint32_t owner, int n, int subVariant = kObjEffectAnyVariant,
                         std::uint32_t flags = 0);
    // The effects keyed to the prop end over the frames.
    void EndKeyedEffects(float frames);
    void KillHandles();

    // The time scale from the handle, kept as the object's and the motion's
    // speed; returned.
    float ReadTimeScale();
    // The hold's release: true when the player exists and its paired
    // action has ended (active 0, or end word 1).
    static bool HoldReleased();
    // The hold motion's speed: the player's factor times its time scale
    // (left as it is without a player).
    void CoupleHoldSpeed();
    // countdown -= time scale; true once it is not above 0.
    bool RunCountdown();
    // Meshes faded, scrolled and hidden by their control bones, tinted,
    // alpha times alphaScale.
    void UpdateBoneFade(const FigureOps::BoneDrivenMesh* table, int count, float r = 1.0f, float g = 1.0f,
                        float b = 1.0f, float alphaScale = 1.0f);
    // Common set-up after the pack: all bone flags, draw layer 7, sort key
    // 2, time-scale channel 1.
    void InitCommon();
    // The player's frame onto the prop (matrix, inverse and angles; none
    // without a player), then the point and the yaw.
    void PlaceAt(const cGameObj* player, const D3DXVECTOR4& point, float yaw);
    // An undriven motion's frame: while it runs it advances, fires its
    // events and fades in by 0.2; after its end the prop fades out by 0.1
    // and is hidden at 0.
    void StepUndrivenFade(std::int32_t& motionEnded);
    // Hidden at once: fade 0, inactive, off the ground.
    void HideNow();
    // A fixed strike's steps: 0 starts it (start()) and runs on as 1; 1
    // runs its motion to the end; 2 counts 60 frames; 3 hides it (no longer
    // running) and at the count's end ends it (4).
    template <class Start>
    void RunFixedStrike(std::int32_t& running, std::int32_t& ended, Start start)
    {
        if (step == 0) {
            start();
            step = 1;
        }
        if (step == 1) {
            if (motion.Update() != 0)
                step = 2;
        } else if (step == 2) {
            countdown = PairedProp::kFadeFrames;
            step = 3;
        } else {
            StepStrikeOut(running, ended);
        }
    }
    // A driven copy between starts: a script's control or an event sends it
    // to step 2 at once; step 0 is waiting(); step 1 counts 60 frames, kills
    // its effects of handle 1 (its persistent ones spared) and hides it
    // (step 2, hidden).
    template <class Waiting>
    void RunDriven(Waiting waiting)
    {
        if (step < 2 && StateWordHas(PairedProp::kDrivenEndBits))
            step = 2;
        if (step == 0) {
            waiting();
            return;
        }
        if (step == 1) {
            countdown = PairedProp::kFadeFrames;
            motionEffects.effectA.KillAll(0);
            step = 2;
        }
        Deactivate();
    }
    void StepStrikeOut(std::int32_t& running, std::int32_t& ended);
    // A pooled strike's PostUpdate: the cool-down runs down; shown, a hit
    // (hit(), after feedback()) sets it to coolDown, then the undriven fade,
    // the colour, the matrices, feedback() again and build(); hidden,
    // reset(). The interrupt word is cleared either way.
    template <class Hit, class Feedback, class Build, class Reset>
    void StepPooledStrike(std::int32_t& motionFinished, float& hitCoolDown, float coolDown, Hit hit,
                          Feedback feedback, Build build, Reset reset)
    {
        ReadTimeScale();
        if (hitCoolDown > 0.0f)
            hitCoolDown -= timeScale;
        if (IsActive() != 0) {
            feedback();
            if (hit())
                hitCoolDown = coolDown;
            StepUndrivenFade(motionFinished);
            SetColor(1.0f, 1.0f, 1.0f, fadeValue);
            UpdateMatrices();
            feedback();
            build();
        } else {
            reset();
        }
        InterruptWord = 0;
    }
    // A start's delayed vibration (one of 7 frames when it runs out) and a
    // hit's rumble (2 frames a count).
    void TickVibrationDelay(float& delay);
    static void TickHitVibration(std::int32_t& counter);
    // Core-bank effect 242 at the prop's position (a landed hit).
    void StartCoreHitEffect();
    // While sequence flag 6 is on: the segment from bone 1 to bone 13 against
    // the ground, core hit effect 58 0.2 past the contact.
    void SparkOnContact();
    // The bones the motion scales (and moves) stop inheriting their
    // ancestors' scale: own scale at least 1e-4, divided by the ancestors'
    // product; a product not above 1e-5 leaves the component as it is, or
    // with unitWhenTiny gives it 1 (the position is left either way).
    void CompensateBoneScale(const MotFile& m, bool unitWhenTiny);
    // The volume of one sequence window: kind 1, the attack type, the
    // special power factor, the window's damage; the player its second
    // owner. false when the window's bone is missing.
    bool BuildWindowVolume(cAtHit& volume, const SeqWindow& window, int attackType);
    // The special props' power factor: 1.5 with a player whose power is not
    // locked, the mode selector 1 and accessory 11 off or its state word
    // set; else 1.0.
    static float SpecialPowerFactor();
    // The attack volume's first victim carries object flag 0x20.
    static bool HitFlaggedTarget(const cAtHit& volume);
    // The game-state pause of the player's side.
    static bool PlayerSidePaused();
    // Word 2 holds one of the bits.
    static bool StateWordHas(std::uint32_t bits);

    // A temporary prop's frame, both groups' steps: an abort ends it at once
    // (AbortTemporary, then 120 frames out), an interrupt before its
    // motion's end plays InterruptTemporary (then 120 frames out); else the
    // motion runs out, 60 frames pass and it goes.
    void UpdateTemporary();
    virtual void AbortTemporary() {}
    virtual void InterruptTemporary() {}

    std::uint32_t firstGroupId = 0;
    std::int32_t bankRegistered = 0;
    // The fade-out timer of the last steps (frames).
    float countdown = 0.0f;
    // The object's alpha (0-1).
    float fadeValue = 0.0f;
    // The alpha PostUpdate gave the model: the fade value, or 1 while a
    // handler drives the motion. The bone-driven fade scales by it.
    float modelAlpha = 0.0f;
    void SetModelAlpha(float a)
    {
        modelAlpha = a;
        SetColor(1.0f, 1.0f, 1.0f, a);
    }
    // Set by others to interrupt the prop (cleared every PostUpdate).
    std::int32_t InterruptWord = 0;
    // 1 while a handler runs the motion this frame.
    std::int32_t driven = 0;
    // 1 while the prop is held hidden after an interrupt or an abort.
    std::int32_t forcedFade = 0;

    // A pooled prop may start: not shown and not held hidden.
    int IsIdle() const { return fadeValue <= 0.0f && forcedFade == 0 ? 1 : 0; }
};

// The action-table dispatch of the paired props: the action compared
// unsigned (outside 0..N-1 it becomes 0), its entry, then the sequence's
// frame events.
template <class T, int N>
void RunPairedAction(T& prop, const typename ObjActionTable<T, N>::Handler* table)
{
    if (ObjActionTable<T, N>::RunEntry(prop, table) != 0)
        ObjFireSeqEvents(prop);
}
