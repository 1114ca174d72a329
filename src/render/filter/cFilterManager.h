#pragma once
// Decides which filter parameter set is in force: holds the filter data of
// the loaded rooms, picks a room's default sets, follows the camera through
// the room's filter regions, switches to the alternate look, lets events and
// effects impose sets, blends from set to set over a number of frames, and
// once a frame publishes the final set (tone map, renderer parameters, fog
// table, camera far distance, depth of field, shadow selection).
//
// Update and the selection operations run in the update job; EyeAdaptation
// and Transfer on the main thread outside the jobs; the draw side reads what
// the last Transfer wrote.

#include "platform/math/D3DXMath.h"
#include "render/filter/FilterBank.h"
#include "render/filter/cFilterParam.h"
#include "render/filter/cFilterRenderParams.h"
#include "render/filter/cFilterRenderer.h"
#include "render/filter/cFilterRoomTable.h"
#include "render/filter/cToneMap.h"
#include "hw/thread/HwCriticalSection.h"

#include <atomic>
#include <cstdint>

class cDatPack;
class cToneMapTexture;
namespace Hw {
class cHeap;
}

// How the manager reaches the camera, the player, the scene and the shadow
// code; any hook may be null.
struct cFilterServices {
    // Eye and look-at target of the current camera; false when there is none.
    bool (*cameraView)(D3DXVECTOR4* eye, D3DXVECTOR4* target) = nullptr;
    // False when there is no player.
    bool (*playerPosition)(D3DXVECTOR4* position) = nullptr;
    // Current room id, -1 when not in a room.
    int (*roomId)() = nullptr;
    FilterBank::VolumeTest volumeTest = nullptr;
    // Shadow entry of the frame (-1: the default).
    void (*selectShadow)(int index) = nullptr;
    void (*setCameraFar)(float distance) = nullptr;
    // Enters the screen filter renderer into its ordering table.
    void (*enterRenderer)() = nullptr;
};

// Screen request words; the manager only stores them.
struct cFilterRequests {
    std::int32_t blurRequest;
    std::int32_t blurVariant;
    float blurAmount;
    std::int32_t sourceRequest;
    std::int32_t sourceKind;
    std::int32_t dofKindRequest;
    std::int32_t shadowKindRequest;
    float gammaOffset;
    std::int32_t blurRequestCopy;
    std::int32_t sourceRequestCopy;
};

class cFilterManager {
public:
    static constexpr std::uint32_t kCoreKey = 0xFFFD;
    static constexpr std::uint32_t kToolKey = 0xFFFE;
    static constexpr std::uint32_t kEventKey = 0xFFFF;
    static constexpr int kHistory = 4;
    static constexpr int kHoldAfterReset = 10;
    static constexpr int kRoomFadeFrames = 15;
    static constexpr int kHoldPriority = 99999;
    static constexpr int kMaxOwnedBanks = 16;
    // GameFlags word 14 bits.
    static constexpr std::uint32_t kFlagEventHdr = 0x200;
    static constexpr std::uint32_t kFlagNoAddColor = 0x80;

    // Life cycle. Converted legacy banks come from `heap`; the two textures
    // (not owned) receive the tone map. Until Startup and after Shutdown the
    // per-frame calls do nothing.
    void Startup(Hw::cHeap* heap, cToneMapTexture* toneMapA, cToneMapTexture* toneMapB);
    void Shutdown();
    bool Started() const { return started_.load(std::memory_order_acquire); }
    void SceneStart(const cDatPack& corePack);
    void Reset();
    void SceneEnd();
    void OnRoomLoaded(std::uint32_t roomKey, const cDatPack& pack);
    void RemoveRoom(std::uint32_t key);
    void SetServices(const cFilterServices& services) { services_ = services; }
    // The renderer's entry alone, leaving the other services as they are.
    void SetRendererEntry(void (*enter)()) { services_.enterRenderer = enter; }

    // Selection.
    void RegisterBank(std::uint32_t key, const void* bank, std::uint32_t size);
    void SetSets(const cFilterParam* nO, const cFilterParam* bO, const cFilterParam* aO, const cFilterParam* nB,
                 const cFilterParam* bB, const cFilterParam* aB, int frames);
    void StartTransition(int frames);
    void SelectNormal(int frames);
    void SelectAlternate(int value, int frames);
    // The blend to a preset over the frames: 0 the normal sets, others the
    // alternate set of that value.
    void BlendToPreset(int preset, int frames)
    {
        if (preset == 0)
            SelectNormal(frames);
        else
            SelectAlternate(preset, frames);
    }
    void SetMode(int on);
    int Mode() const { return regionMode_; }
    void SelectByRegion(int force);
    // The area re-selected for the camera eye and the player position.
    void RefreshArea(int force) { SelectByRegion(force); }
    // The blend time: the frames of the transition the next re-selection
    // starts (a region found then brings its own).
    void SetBlendTime(float frames) { fadeIn_ = fadeOut_ = frames; }
    float BlendTime() const { return fadeOut_; }
    void ResetRegionState();
    void BlendBankSets(std::uint32_t keyA, std::uint32_t setA, std::uint32_t keyB, std::uint32_t setB, float x);
    void ShowBankSet(std::uint32_t key, std::uint32_t set) { BlendBankSets(key, set, key, set, 1.0f); }
    void SaveCurrentAsTool() { toolBank_.toolSet.Copy(current_); }
    void RemoveEventBank() { bankTable_.Remove(kEventKey); }
    int RequestCoreSet(std::uint32_t key, float weight, int priority);
    void HoldCoreSet(int on, std::uint32_t key);

    // Effects, options and events.
    void MultiplyFogTint(int slot, const Hw::cColor& colour);
    void SetAddColorMultiplier(const Hw::cColor& colour);
    // The effect filters' names for the three above.
    int RequestPreset(std::uint32_t key, float weight, int priority) { return RequestCoreSet(key, weight, priority); }
    void MultiplyFilterColor(int slot, const Hw::cColor& colour) { MultiplyFogTint(slot, colour); }
    void SetGradientColor(const Hw::cColor& colour) { SetAddColorMultiplier(colour); }
    const Hw::cColor& FogTint(int slot) const { return fogTintMul_[slot]; }
    const Hw::cColor& AddColorMultiplier() const { return addColorMul_; }
    void SetBrightness(float x);
    void SetDofLocked(int v) { dofLocked_ = v; }
    void SetDepthOfField(float far, float farFocus, float nearFocus, float near, float strength);
    void SetHoldCountdown(float frames) { holdCountdown_ = frames; }

    // Per frame.
    void Update();
    void Transfer();
    void EyeAdaptation(float lum);

    // The request words the draw job reads while the update job writes them
    // (each a word of its own, read and written whole); 0 before start-up,
    // whose writes Started() publishes.
    float DrawGammaOffset();
    std::int32_t DrawSourceRequest();

    // What the draw side and the other subsystems read.
    cFilterRequests& Requests() { return requests_; }
    const cFilterRequests& Requests() const { return requests_; }
    cFilterRoomTable& BankTable() { return bankTable_; }
    cFilterRoomTable& RegionTable() { return regionTable_; }
    cFilterRoomTable& AreaTable() { return areaTable_; }
    const cFilterParam& Current() const { return current_; }
    const cFilterParam& Final() const { return final_; }
    const cFilterParam& To() const { return to_; }
    const cFilterRenderParams& RenderParams() const { return render_; }
    const cFilterDof& Dof() const { return dof_; }
    const cToneMap& ToneMap() const { return toneMap_; }
    cFilterRenderer& Renderer() { return renderer_; }
    const cFilterRenderer& Renderer() const { return renderer_; }
    const float* ToneTable() const { return toneTable_; }
    float OldestHdrScale() const { return hdrScaleHistory_[kHistory - 1]; }
    float HdrScale() const { return hdrScale_; }
    float AdaptedLum() const { return adaptedLum_; }
    float Exposure() const { return exposure_; }
    float BlendT() const { return t_; }
    float Frame() const { return frame_; }
    float HoldCountdown() const { return holdCountdown_; }
    float CameraFar() const { return cameraFar_; }
    int ShadowIndex() const { return shadowIndex_; }
    int InRegion() const { return inRegion_; }
    int RequestPriorityA() const { return requestPriorityA_; }
    int RequestPriorityB() const { return requestPriorityB_; }
    float RequestWeightA() const { return requestWeightA_; }
    float RequestWeightB() const { return requestWeightB_; }
    const cFilterParam* NormalOverlay() const { return normalOverlay_; }
    const cFilterParam* NormalBase() const { return normalBase_; }
    const cFilterParam* AlternateOverlay() const { return alternateOverlay_; }

private:
    struct cToolBank {
        std::uint32_t tag;
        std::uint32_t count;
        std::uint32_t key;
        std::uint32_t offset;
        cFilterParam toolSet;
    };
    struct cOwnedBank {
        std::uint32_t key;
        void* bank;
        std::uint32_t size;
    };

    const cFilterParam* FindBankSet(std::uint32_t bankKey, std::uint32_t setKey) const;
    void SetRoomSets(const void* bank, std::uint32_t size, const cFilterParam* overlay, int frames);
    void DropSetsInside(const void* bank, std::uint32_t size);
    void FilterSet();
    void ClearRequests();

    cFilterRoomTable bankTable_;
    cFilterRoomTable regionTable_;
    cFilterRoomTable areaTable_;
    cToneMap toneMap_;
    cFilterRenderParams render_;
    cFilterRenderer renderer_;
    const cFilterParam* normalOverlay_ = nullptr;
    const cFilterParam* battleOverlay_ = nullptr;
    const cFilterParam* alternateOverlay_ = nullptr;
    const cFilterParam* normalBase_ = nullptr;
    const cFilterParam* battleBase_ = nullptr;
    const cFilterParam* alternateBase_ = nullptr;
    float toneTable_[cToneMap::kEntries] = {};
    Hw::cColor fogTintMul_[cFilterParam::kFogSlots];
    Hw::cColor addColorMul_;
    HwCriticalSection lock_;
    cFilterRequests requests_ = {};
    cToolBank toolBank_;
    cFilterParam current_;
    float requestWeightA_ = 0.0f;
    float requestWeightB_ = 0.0f;
    int requestPriorityA_ = -1;
    int requestPriorityB_ = -1;
    cFilterParam requestSetA_;
    cFilterParam requestSetB_;
    cFilterParam final_;
    cFilterParam from_;
    cFilterParam to_;
    float t_ = 0.0f;
    float frame_ = -1.0f;
    float duration_ = 0.0f;
    float holdCountdown_ = 0.0f;
    float hdrScale_ = 0.5f;
    float hdrScaleInv_ = 2.0f;
    float hdrScaleHistory_[kHistory] = {};
    float adaptedLum_ = 0.0f;
    float exposure_ = 0.0f;
    float brightnessGain_ = 1.0f;
    float cameraFar_ = 0.0f;
    int inRegion_ = 0;
    int alternateMode = 0;
    int regionMode_ = 0;
    float fadeIn_ = 0.0f;
    float fadeOut_ = 0.0f;
    cFilterDof dof_ = {};
    int dofLocked_ = 0;
    int shadowIndex_ = -1;
    int holdRequest_ = 0;
    Hw::cHeap* heap_ = nullptr;
    cOwnedBank owned_[kMaxOwnedBanks] = {};
    cFilterServices services_;
    std::atomic<bool> started_{false};
};

// The one manager of the running program.
cFilterManager& FilterManager();

// The room parameters of types 5 (kFilterSwitches: the switches of the
// filter regions) and 6 (kFilterZones: those of the filter areas): one
// switch bit of the room's area (bits 0-127; others change nothing), or the
// room's own entry on or off when it has one.
enum eFilterSwitchTable : int { kFilterSwitches = 0, kFilterZones = 1 };
void SetRoomFilterBit(int room, int bit, int on, int table = kFilterSwitches);
void SetRoomFilterEnabled(int room, int on, int table = kFilterSwitches);
