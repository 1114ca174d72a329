#pragma once
// The base of every running effect object: the effect root (type 100), the
// emitters (101, 102) and the particles of every effect type. It holds the
// record of the effect call, the alive bit and the two-phase end, the time
// counters, the parameter record it was started from, the parent object
// and bone it hangs on, and the per-frame steps that animate position,
// rotation, scale and colour from the parameter record.
//
// Instances are made by the type table in the effect heap (zero-filled, 32-
// byte aligned), listed by the effect runtime and destroyed only by its
// reclaim pass. Each instance is updated by one worker at a time; Kill may
// come from any thread (the alive bit and the call flags are atomic, the
// handle chain is under the handle lock).

#include "esp/Ef2Block.h"
#include "obj/EspHandle.h"
#include "esp/EspWave.h"
#include "hw/math/cRandom.h"
#include "obj/DeferredDraw.h"
#include "platform/math/D3DXMath.h"
#include "state/TimeScale.h"
#include "obj/cObjRef.h"

#include <atomic>
#include <cstdint>

class EspBank;
class cDrawItem;
struct EspForceField;
struct EspModelRec;
struct EspTextureRec;
class cObj;

// Call flags (the effect call's and the runtime's bits).
namespace EspCall {
constexpr std::uint32_t kOwnTimeScale = 0x01;  // the call's time-scale handle is not followed
constexpr std::uint32_t kEventUpdate = 0x02;   // updated while an event plays
constexpr std::uint32_t kSelect04 = 0x04;
constexpr std::uint32_t kDebugOnly = 0x08;     // alone updated and drawn under the debug word-2 bit
constexpr std::uint32_t kEventCall = 0x10;     // emitters take their parents from the playing event
constexpr std::uint32_t kFollowLinked = 0x20;  // the follow object is linked
constexpr std::uint32_t kKeepParent = 0x40;    // with 0x10: no event look-up
constexpr std::uint32_t kDebugB = 0x80;
constexpr std::uint32_t kForObject = 0x100;    // started by CallEffectForObject
constexpr std::uint32_t kHadParent = 0x200;    // the root had a parent object
constexpr std::uint32_t kUseReserve = 0x400;   // may use the effect heap's reserve
} // namespace EspCall

class EspInstance {
public:
    static constexpr std::uint32_t kAlive = 0x80000000u;
    // Set on a dead instance when the reclaim takes it out of the lists.
    static constexpr std::uint32_t kReclaimed = 0x40000000u;
    // Flags A (entry flags A and run-time bits).
    static constexpr std::uint32_t kA0NoScale = 1u << 0;
    static constexpr std::uint32_t kA1OwnClock = 1u << 1;
    static constexpr std::uint32_t kA5Display25 = 1u << 5;
    static constexpr std::uint32_t kA7PostLists = 1u << 7;
    static constexpr std::uint32_t kA13NullMode = 1u << 13;
    static constexpr std::uint32_t kA14ParentNull = 1u << 14;
    static constexpr std::uint32_t kA20Display3D = 1u << 20;
    // Flags B.
    static constexpr std::uint32_t kB0KeepRotation = 1u << 0;
    static constexpr std::uint32_t kB5ParentScaleEachFrame = 1u << 5;
    static constexpr std::uint32_t kB6ThreeAxes = 1u << 6;
    static constexpr std::uint32_t kB7FloatLayer = 1u << 7;
    static constexpr std::uint32_t kB19RotateWobble = 1u << 19;
    static constexpr std::uint32_t kB22SceneCamera = 1u << 22;
    static constexpr std::uint32_t kB23Reserve = 1u << 23;
    static constexpr std::uint32_t kB24OneFrame = 1u << 24;
    static constexpr std::uint32_t kB25SpecialLists = 1u << 25;
    static constexpr std::uint32_t kB30NoParentScale = 1u << 30;
    // Flags C (run-time only).
    static constexpr std::uint32_t kC24ParentHidden = 1u << 24;
    static constexpr std::uint32_t kC26SavedPosKey = 1u << 26;
    static constexpr std::uint32_t kC27Linked = 1u << 27;
    static constexpr std::uint32_t kC28NoRadius = 1u << 28;
    static constexpr std::uint32_t kC30CallScale = 1u << 30;
    static constexpr std::uint32_t kC31NoParentScale = 1u << 31;
    // Parameter flags.
    static constexpr std::uint32_t kParamPersistent = 1u << 15;
    static constexpr std::uint32_t kParamPolar = 1u << 17;
    static constexpr std::uint32_t kParamWorldAccel = 1u << 18;
    static constexpr std::uint32_t kParamNonUniform = 1u << 20;
    static constexpr std::uint32_t kParamRotationWave = 1u << 23;
    static constexpr std::uint32_t kParamPositionWave = 1u << 24;
    static constexpr std::uint32_t kParamScaleWave = 1u << 25;
    static constexpr std::uint32_t kParamScaleAnim = 1u << 27;
    static constexpr std::uint32_t kParamSpin = 1u << 28;
    static constexpr std::uint32_t kParamMotion = 1u << 29;
    static constexpr std::uint32_t kParamColour = 1u << 30;
    // Part numbers.
    static constexpr int kPartRoot = 255;
    static constexpr int kPartSubSteps = 254;
    static constexpr int kPartScreen = 253;
    static constexpr int kFirstSpecialPart = 224;
    static constexpr int kFirstLayerPart = 243; // parts 243-252: effect render layers 9-0
    static constexpr int kLastLayerPart = 252;

    EspInstance();
    // The common release: the handle link (when still linked), the parent
    // and follow links and the time-scale reference.
    virtual ~EspInstance();
    EspInstance(const EspInstance&) = delete;
    EspInstance& operator=(const EspInstance&) = delete;

    // The virtual operations every type shares. Start answers 0 when the
    // instance cannot run (its creator then kills it); the base only takes
    // the parent and fails.
    virtual int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix,
                      const D3DXVECTOR4& rotation, std::uint32_t seed);
    virtual void Update() {}
    virtual void Draw() {}
    virtual void DrawPost() {}
    virtual void Idle() {}
    virtual void Release() {}
    // 1 when the instance depends on the owner's bank (the base: its own).
    virtual int UsesBank(std::uint32_t owner) const;

    // Destroys an instance made by the type table and frees its block.
    static void Destroy(EspInstance* instance);

    // Sets the call's key and key owner (the stops by key select on both);
    // key and keyOwner are written only here, so that the counts below
    // stay exact.
    void SetCallKey(std::int32_t callKey, std::uintptr_t owner);
    // How many instances not yet destroyed have a key and owner in the
    // same group as these (0 for owner 0, which is never counted). A stop
    // by key whose group counts none has nothing to select and need not
    // take the locks: an instance is counted from the setting of its key
    // until its destruction, after it left the list.
    static int KeyGroupCount(std::int32_t callKey, std::uintptr_t owner);

    bool IsAlive() const { return (state.load(std::memory_order_acquire) & kAlive) != 0; }
    // Clears the alive bit and leaves the handle chain; a dead instance is
    // left alone.
    void Kill();
    // Starts the two-phase end: delay a, then fade b; the parameter record
    // may replace both. An end at least as short already running stays; a
    // fade of 0 is the state of no end.
    void BeginEnd(float delay, float fade);
    // Advances the frame counters and the end; 0 when the instance died.
    int StepTime();
    // 1 when its parameter record carries the persistent flag.
    int IsPersistent() const;

    // Copies the entry's flags A and B; answers 1.
    int StartCommon(const Ef2::EmitterEntry& entry);
    // Binds the parent and chooses the part number and the parent matrix;
    // 0 (with a report) when the bone or the parent is missing.
    int Attach(const Ef2::EmitterEntry& entry, cObj* parent);
    // The part number an entry gives with this instance's flags and handle.
    int PartNoFor(const Ef2::EmitterEntry& entry) const;
    // Every animated field from a parameter record, drawing from rng.
    void InitFromParams(const Ef2::ParticleParams& record);
    // Position, velocity and acceleration into the matrix's space.
    void ApplyMatrix(const D3DXMATRIX& matrix);
    void Detach();
    void CheckDetach();
    // The call record, the end state and the call scale of another instance
    // (the root to its emitters, an emitter to its particles).
    void CopyCallFrom(const EspInstance& from);

    // The per-frame steps.
    // Colour, motion and spin as the record's flags ask, then the scale.
    void StepAnimated();
    void StepColour();
    void StepMotion();
    void StepSpin();
    void StepScale();
    void UpdateWobble();
    void ComputeScale();
    void ApplyForceField(const EspForceField& field);

    // The override fields that owners set from outside and types read.
    void SetOverride(int mode, float a, float b, float c, float d);
    // The follow object's move of this frame; false (and the follow flag
    // cleared) when the object went.
    bool FollowDelta(D3DXVECTOR3* out);

    // The particle's texture and model records (its own bank first).
    const EspTextureRec* GetTexture(std::uint32_t number) const;
    const EspModelRec* GetModel(std::uint32_t number) const;
    // Draw entries (from Draw, on the worker that draws the instance): the
    // record into the ordering list that the part number, the flags and the
    // entry's priority choose (list 115 by camera distance, when visible);
    // 0 when it is dropped (not visible, nearer than the camera pull, a
    // full pool, or outside the draw-list building).
    int EnterDraw(cDrawItem* record);
    // The second pass of the types that draw one, into list 106.
    int EnterPostList(cDrawItem* record);
    // The list and key EnterDraw would use; 0 when it would enter nothing.
    // Marks no list.
    int ChooseDrawList(int* list, int* key) const;

    // A data check's message (at most 255 characters) to the debug sink.
    void Report(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    bool IsAttached() const { return parentMatrix != nullptr; }
    cObj* Parent() const { return parentLink.Get(); }
    cObj* Follow() const { return followLink.Get(); }
    std::uint32_t CallFlags() const { return callFlags.load(std::memory_order_acquire); }
    void SetCallFlags(std::uint32_t bits) { callFlags.fetch_or(bits, std::memory_order_acq_rel); }
    void ClearCallFlags(std::uint32_t bits) { callFlags.fetch_and(~bits, std::memory_order_acq_rel); }
    // The parameter flags of its record (0 without one).
    std::uint32_t ParamFlags() const { return data ? data.Flags() : 0; }

    // Chains.
    EspLinkNode handleLink;
    DeferredDrawChain drawEntry; // this frame's draw entries
    EspLinkNode childLink; // an emitter's chain of linked particles

    // Call record.
    std::uint32_t ownerId = 0;
    EspBank* bank = nullptr;
    std::int32_t effectNumber = 0;
    std::atomic<std::uint32_t> callFlags{0};
    std::uintptr_t keyOwner = 0; // both written by SetCallKey only
    std::int32_t key = 0;
    TimeScaleHandle timeScaleRef;
    EspHandle* handle = nullptr;
    cObjRef followLink;

    // End.
    float endLength = 0.0f;
    float endDelay = 0.0f;
    float endDelayPrev = 0.0f;
    float endFade = 0.0f;
    float endFadePrev = 0.0f;
    float callScale = 0.0f;

    std::uint32_t flagsA = 0;
    std::uint32_t flagsB = 0;
    std::uint32_t flagsC = 0;
    cObjRef parentLink;
    const D3DXMATRIX* parentMatrix = nullptr;
    float alphaGain = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float parentScale = 0.0f;
    float timeScale = 0.0f;
    std::atomic<std::uint32_t> state{0};
    Ef2::ParticleParams data;
    Ef2::EmitterEntry entry;
    std::uint16_t typeId = 0;
    std::uint16_t partNo = 0;
    cRandom rng;
    float frame = 0.0f;
    float framePrev = 0.0f;
    std::int32_t lifetime = 0;
    D3DXVECTOR4 worldAccel{0, 0, 0, 0};
    D3DXVECTOR4 velocity{0, 0, 0, 0};
    D3DXVECTOR4 accel{0, 0, 0, 0};
    D3DXVECTOR4 wobble{0, 0, 0, 0};
    D3DXVECTOR4 position{0, 0, 0, 0};
    D3DXVECTOR4 worldPos{0, 0, 0, 0};
    D3DXVECTOR4 savedPos{0, 0, 0, 0};
    D3DXVECTOR4 cullPos{0, 0, 0, 0};
    D3DXVECTOR4 rotation{0, 0, 0, 0};
    D3DXVECTOR4 worldRot{0, 0, 0, 0};
    D3DXVECTOR4 angularVel{0, 0, 0, 0};
    D3DXVECTOR4 rotWobble{0, 0, 0, 0};
    std::int16_t detachFrame = 0;
    D3DXVECTOR3 baseScale{0, 0, 0};
    float radius = 0.0f;
    std::uint32_t group = 0;
    D3DXMATRIX startRot{};
    std::uint32_t fieldMask = 0;
    std::int32_t overrideMode = 0;
    float overrideValues[4] = {};
    std::uint32_t serial = 0;
    float scaleZ = 0.0f;
    // Growth form: growth x, y, z; curve form: phase, previous phase, base
    // x, base y, factor.
    float scaleAnim[5] = {};
    float colourPhase = 0.0f;
    float colourPhasePrev = 0.0f;
    EspWave2 scaleWave{};
    EspWave3 posWave{};
    EspWave3 rotWave{};
    D3DXVECTOR4 baseColour{0, 0, 0, 0};
    D3DXVECTOR4 colour{0, 0, 0, 0};
    float alphaMul = 0.0f;
    struct cFlash {
        float colour[4];
        float values[3];
        float timer; // 0: none
    } flash{};

private:
    void StepScaleCurve();
    void StepColourCurve();
};

// The parameter record of emitters whose entry names none.
const Ef2::ParticleParams& EspDefaultParams();
