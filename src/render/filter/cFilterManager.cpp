/*
 * Turns the filter sets of loaded rooms into the values the renderer uses each frame. Loading a
 * room fills the bank, region and area tables; regions or room defaults then choose overlay and
 * base sets, which StartTransition merges into to_ while from_ keeps the current look. Update
 * steps the blend into current_; Transfer mixes in the core-set requests to get final_ and derives
 * the tone map, render parameters, fog table and depth of field from it. Startup has to come
 * first, as the frame methods return early without it. The selected sets are pointers into banks
 * and must be dropped before their bank goes.
 */
#include "render/filter/cFilterManager.h"

#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeap.h"
#include "render/filter/FogTable.h"
#include "render/filter/ToneTable.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int kFlagWord = 14;
constexpr float kHdrScaleEvent = 1.0f;
constexpr float kHdrScaleNormal = 0.5f;
// The history holds inverse scales, so it starts at 1 / 0.5 = 2, the inverse of the normal scale.
constexpr float kHdrHistoryStart = 2.0f;
constexpr float kGlareAttenuation = -0.005f;
constexpr float kGlareScaleBase = 0.5f;
constexpr float kBrightnessStep = 5.0f;
constexpr float kFogOpen = 1000000.0f;
constexpr int kFixedFogFirst = 14;
constexpr int kFarSlots = 7; // fog slots 0..6 set the camera's far distance
constexpr float kDofFarFocusReset = 40.0f;
constexpr float kDofFarReset = 100.0f;
constexpr float kDofNearFocusReset = 5.0f;
// The 8-byte header and one 8-byte entry precede the set, as FindSet expects: 8 + 8 = 16.
constexpr std::uint32_t kToolSetOffset = 16;

const Hw::cColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);

Hw::cColor Mul(const Hw::cColor& a, const Hw::cColor& b) { return a * b; }

// A request word the draw job reads while the update job writes it.
template <class T>
std::atomic_ref<T> Shared(T& word)
{
    return std::atomic_ref<T>(word);
}

// The range is half-open: an address exactly at b + size belongs to whatever follows the bank.
bool Inside(const void* p, const void* bank, std::uint32_t size)
{
    const auto* q = static_cast<const std::uint8_t*>(p);
    const auto* b = static_cast<const std::uint8_t*>(bank);
    return bank != nullptr && q >= b && q < b + size;
}

} // namespace

cFilterManager& FilterManager()
{
    static cFilterManager manager;
    return manager;
}

namespace {

cFilterRoomTable& SwitchTable(int table)
{
    return table == kFilterZones ? FilterManager().AreaTable() : FilterManager().RegionTable();
}

} // namespace

void SetRoomFilterBit(int room, int bit, int on, int table)
{
    // Tested before the casts, which would turn -1 into the key 0xFFFFFFFF.
    if (room < 0 || bit < 0)
        return;
    SwitchTable(table).SetEnabled(static_cast<std::uint32_t>(room), static_cast<std::uint32_t>(bit), on != 0);
}

void SetRoomFilterEnabled(int room, int on, int table)
{
    if (room >= 0)
        SwitchTable(table).SetSlotEnabled(static_cast<std::uint32_t>(room), on != 0);
}

// Resets the request words but carries blurAmount over.
void cFilterManager::ClearRequests()
{
    const float amount = requests_.blurAmount;
    requests_ = {};
    requests_.blurAmount = amount;
}

void cFilterManager::Startup(Hw::cHeap* heap, cToneMapTexture* toneMapA, cToneMapTexture* toneMapB)
{
    // The guard on the next line takes this lock, so it has to be initialised first.
    lock_.Init();
    HwLockGuard guard(lock_);
    heap_ = heap;
    bankTable_.Clear();
    regionTable_.Clear();
    areaTable_.Clear();
    current_.SetDefaults();
    final_.SetDefaults();
    from_.SetDefaults();
    to_.SetDefaults();
    requestSetA_.SetDefaults();
    requestSetB_.SetDefaults();
    toolBank_.toolSet.SetDefaults();
    hdrScale_ = kHdrScaleNormal;
    hdrScaleInv_ = 1.0f / kHdrScaleNormal;
    for (float& h : hdrScaleHistory_) {
        h = kHdrHistoryStart;
    }
    adaptedLum_ = 0.0f;
    exposure_ = 0.0f;
    requestWeightA_ = 0.0f;
    requestWeightB_ = 0.0f;
    requestPriorityA_ = -1;
    requestPriorityB_ = -1;
    for (Hw::cColor& c : fogTintMul_) {
        c = kWhite;
    }
    addColorMul_ = kWhite;
    render_.SetDefaults();
    if (!toneMap_.InitToneMap(toneMapA, toneMapB)) {
        HwDebugPrint("[cFilterManager] the tone map has no texture\n");
    }
    renderer_ = cFilterRenderer();
    ClearRequests();
    holdRequest_ = 0;
    // Stored last and with release order, so a thread that reads it with acquire order also sees
    // the fields set above.
    started_.store(true, std::memory_order_release);
}

void cFilterManager::Shutdown()
{
    // The exchange lets one caller through; a second call, or one without Startup, leaves before
    // it touches the banks or the deleted lock.
    if (!started_.exchange(false, std::memory_order_acq_rel)) {
        return;
    }
    toneMap_.ReleaseToneMap();
    // Only converted banks were allocated by the manager, so only these are freed.
    for (cOwnedBank& owned : owned_) {
        if (owned.bank != nullptr) {
            Hw::Free(owned.bank);
        }
        owned = {};
    }
    normalOverlay_ = battleOverlay_ = alternateOverlay_ = nullptr;
    normalBase_ = battleBase_ = alternateBase_ = nullptr;
    bankTable_.Clear();
    regionTable_.Clear();
    areaTable_.Clear();
    lock_.Delete();
}

void cFilterManager::SceneStart(const cDatPack& corePack)
{
    Reset();
    const void* bank = corePack.FindByExt("fls", 0);
    const std::uint32_t size = corePack.SizeByExt("fls", 0);
    if (bank != nullptr && FilterBank::Check(bank, size, sizeof(cFilterParam), "fls")) {
        // Removed before registering, so that a new scene's core bank replaces the last one. If
        // the pack has no valid bank, the earlier registration stays.
        bankTable_.Remove(kCoreKey);
        bankTable_.Register(kCoreKey, bank, size);
    }
    holdRequest_ = 0;
    requests_.sourceRequest = 0;
    Shared(requests_.sourceRequestCopy).store(0, std::memory_order_relaxed);
}

float cFilterManager::DrawGammaOffset()
{
    return Started() ? Shared(requests_.gammaOffset).load(std::memory_order_relaxed) : 0.0f;
}

std::int32_t cFilterManager::DrawSourceRequest()
{
    return Started() ? Shared(requests_.sourceRequestCopy).load(std::memory_order_relaxed) : 0;
}

void cFilterManager::Reset()
{
    current_.SetDefaults();
    from_.SetDefaults();
    to_.SetDefaults();
    // A negative frame_ means that no transition is running; Update steps it only from 0 upwards.
    frame_ = -1.0f;
    holdCountdown_ = kHoldAfterReset;
    dof_.farFocus = kDofFarFocusReset;
    dof_.far = kDofFarReset;
    dof_.nearFocus = kDofNearFocusReset;
    dof_.near = 0.0f;
    t_ = 0.0f;
    duration_ = 0.0f;
    alternateMode = 0;
    normalOverlay_ = battleOverlay_ = alternateOverlay_ = nullptr;
    normalBase_ = battleBase_ = alternateBase_ = nullptr;
    inRegion_ = 1;
    fadeIn_ = 0.0f;
    fadeOut_ = 0.0f;
    dofLocked_ = 0;
    if (regionMode_ == 0) {
        StartTransition(1);
    }
    regionMode_ = 1;
    // Lays the tool set out as a bank with one entry, key 0, so the same lookup serves it and the
    // loaded banks.
    toolBank_.tag = FilterBank::kTagFls;
    toolBank_.count = 1;
    toolBank_.key = 0;
    toolBank_.offset = kToolSetOffset;
    // A second reset must not take a second slot.
    bankTable_.Remove(kToolKey);
    bankTable_.Register(kToolKey, &toolBank_, sizeof toolBank_);
}

void cFilterManager::SceneEnd()
{
    // Has to come before the pointers are cleared, because RemoveRoom ends by selecting sets
    // again.
    RemoveRoom(kCoreKey);
    current_.SetDefaults();
    normalOverlay_ = battleOverlay_ = alternateOverlay_ = nullptr;
    // The overlays are null by now; this catches base pointers that still aim into the tool bank.
    DropSetsInside(&toolBank_, sizeof toolBank_);
    bankTable_.Remove(kToolKey);
}

void cFilterManager::OnRoomLoaded(std::uint32_t roomKey, const cDatPack& pack)
{
    // A legacy bank is considered only when the pack has no "fls" member at all, even if that
    // member then fails its check.
    if (const void* fls = pack.FindByExt("fls", 0)) {
        const std::uint32_t size = pack.SizeByExt("fls", 0);
        if (FilterBank::Check(fls, size, sizeof(cFilterParam), "fls")) {
            RegisterBank(roomKey, fls, size);
        }
    } else if (const void* fld = pack.FindByExt("fld", 0)) {
        cOwnedBank* free = nullptr;
        for (cOwnedBank& owned : owned_) {
            if (owned.bank == nullptr) {
                free = &owned;
                break;
            }
        }
        // The free record is found before converting, so a full list costs no allocation.
        if (free == nullptr) {
            HwDebugPrint("[cFilterManager] no room for another converted bank (room %x)\n", roomKey);
        } else {
            std::uint32_t size = 0;
            void* bank = FilterBank::ConvertLegacyBank(fld, pack.SizeByExt("fld", 0), heap_, &size);
            if (bank != nullptr) {
                // Kept until the room goes, stored in the table or not: its
                // sets may have been selected either way.
                *free = {roomKey, bank, size};
                RegisterBank(roomKey, bank, size);
            }
        }
    }
    if (const void* fla = pack.FindByExt("fla", 0)) {
        const std::uint32_t size = pack.SizeByExt("fla", 0);
        if (FilterBank::CheckRegions(fla, size, "fla")) {
            regionTable_.Register(roomKey, fla, size);
        }
    }
    if (const void* cta = pack.FindByExt("cta", 0)) {
        const std::uint32_t size = pack.SizeByExt("cta", 0);
        if (FilterBank::CheckRegions(cta, size, "cta")) {
            areaTable_.Register(roomKey, cta, size);
        }
    }
}

void cFilterManager::DropSetsInside(const void* bank, std::uint32_t size)
{
    // Holds the addresses of the members, so a match is nulled in the manager itself and not in a
    // copy.
    const cFilterParam** sets[] = {&normalOverlay_, &battleOverlay_, &alternateOverlay_,
                                   &normalBase_,    &battleBase_,    &alternateBase_};
    for (const cFilterParam** set : sets) {
        if (*set != nullptr && Inside(*set, bank, size)) {
            *set = nullptr;
        }
    }
}

// The order matters. Pointers are dropped while the table can still give the bank's range, then
// owned memory is freed and the entries removed. Selection runs last, so it cannot pick a set from
// the room that is going.
void cFilterManager::RemoveRoom(std::uint32_t key)
{
    std::uint32_t size = 0;
    if (const void* bank = bankTable_.Find(key, &size)) {
        DropSetsInside(bank, size);
    }
    // Also reaches a converted bank that the table does not hold, which the lookup above would
    // miss.
    for (cOwnedBank& owned : owned_) {
        if (owned.bank != nullptr && owned.key == key) {
            DropSetsInside(owned.bank, owned.size);
            Hw::Free(owned.bank);
            owned = {};
        }
    }
    bankTable_.Remove(key);
    regionTable_.Remove(key);
    areaTable_.Remove(key);
    SelectByRegion(1);
}

void cFilterManager::RegisterBank(std::uint32_t key, const void* bank, std::uint32_t size)
{
    bankTable_.Register(key, bank, size);
    // Room defaults are applied only while no overlay is selected, so a room loaded later does not
    // displace the present look. Core and event banks never supply defaults.
    if (key == kCoreKey || key == kEventKey || normalOverlay_ != nullptr || battleOverlay_ != nullptr ||
        alternateOverlay_ != nullptr) {
        return;
    }
    SetRoomSets(bank, size, nullptr, kRoomFadeFrames);
}

// The room's default sets of the three looks, with `overlay` (when given)
// as the normal override.
void cFilterManager::SetRoomSets(const void* bank, std::uint32_t size, const cFilterParam* overlay, int frames)
{
    const cFilterParam* set0 = FilterBank::FindSet(bank, size, FilterBank::kClassNormal);
    const cFilterParam* set100 = FilterBank::FindSet(bank, size, FilterBank::kClassBattle);
    const cFilterParam* set40 = FilterBank::FindSet(bank, size, FilterBank::kClassAlternate);
    SetSets(overlay != nullptr ? overlay : set0, set100, set40, set0, set100, set40, frames);
}

// A null overlay leaves the earlier one in place. A null base falls back instead: the normal base
// to nO, the battle and alternate bases to nB.
void cFilterManager::SetSets(const cFilterParam* nO, const cFilterParam* bO, const cFilterParam* aO,
                             const cFilterParam* nB, const cFilterParam* bB, const cFilterParam* aB, int frames)
{
    if (nO == nullptr && bO == nullptr && aO == nullptr) {
        frames = 0;
    }
    // In region mode Update selects again every frame. Stopping when the overlays are unchanged
    // keeps the fade from restarting each time and never getting past its first step.
    if (nO == normalOverlay_ && bO == battleOverlay_ && aO == alternateOverlay_) {
        return;
    }
    if (nO != nullptr) {
        normalOverlay_ = nO;
    }
    if (bO != nullptr) {
        battleOverlay_ = bO;
    }
    if (aO != nullptr) {
        alternateOverlay_ = aO;
    }
    normalBase_ = nB != nullptr ? nB : nO;
    battleBase_ = bB != nullptr ? bB : nB;
    alternateBase_ = aB != nullptr ? aB : nB;
    StartTransition(frames);
}

// Saves the present look in from_, merges the wanted base and overlay into to_ and restarts the
// counters. Without an overlay for the mode it returns early and a running transition goes on.
// Modes other than 0 and 1 change neither set but still restart the counters.
void cFilterManager::StartTransition(int frames)
{
    if (alternateMode == 0) {
        if (normalOverlay_ == nullptr) {
            return;
        }
        // current_ may itself be half way through a fade; starting from it avoids a visible jump.
        from_.Copy(current_);
        if (normalBase_ != nullptr && !normalBase_->IsUnfilled()) {
            to_.Merge(*normalBase_, *normalOverlay_);
        }
    } else if (alternateMode == 1) {
        if (alternateOverlay_ == nullptr) {
            return;
        }
        from_.Copy(current_);
        if (alternateBase_ != nullptr) {
            to_.Merge(*alternateBase_, *alternateOverlay_);
        }
    }
    t_ = 0.0f;
    frame_ = 0.0f;
    duration_ = static_cast<float>(frames);
}

void cFilterManager::SelectNormal(int frames)
{
    HwLockGuard guard(lock_);
    alternateMode = 0;
    StartTransition(frames);
}

void cFilterManager::SelectAlternate(int value, int frames)
{
    HwLockGuard guard(lock_);
    alternateMode = value;
    StartTransition(frames);
}

void cFilterManager::SetMode(int on)
{
    if (on == 1 && regionMode_ == 0) {
        // One frame is enough to finish: the next Update gets t_ = 1 / 1 and shows the selected
        // sets in full.
        StartTransition(1);
    }
    regionMode_ = on;
}

void cFilterManager::ResetRegionState()
{
    holdCountdown_ = kHoldAfterReset;
    inRegion_ = 1;
    fadeIn_ = 0.0f;
    fadeOut_ = 0.0f;
}

// Inside a region its set becomes the normal overlay on top of the defaults from the region's
// room. On leaving, the defaults of the current room return. Update calls this with force 0,
// RemoveRoom with force 1, which applies the choice even if the inside or outside state has not
// changed.
void cFilterManager::SelectByRegion(int force)
{
    D3DXVECTOR4 eye(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR4 target = eye;
    if (services_.cameraView == nullptr || !services_.cameraView(&eye, &target)) {
        // Set again because the hook may have written to eye before it reported failure.
        eye = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    D3DXVECTOR4 player = eye;
    if (services_.playerPosition == nullptr || !services_.playerPosition(&player)) {
        player = eye;
    }
    FilterBank::cRegion region;
    if (FilterBank::FindRegion(regionTable_, eye, player, services_.volumeTest, &region)) {
        std::uint32_t size = 0;
        const void* bank = bankTable_.Find(region.roomKey, &size);
        const cFilterParam* set = bank != nullptr ? FilterBank::FindSet(bank, size, region.setKey) : nullptr;
        // A region whose bank or set cannot be found leaves the selection as it is, and does not
        // count as leaving the previous region.
        if (set == nullptr) {
            return;
        }
        fadeIn_ = region.fadeIn;
        fadeOut_ = region.fadeOut;
        SetRoomSets(bank, size, set, region.fadeIn);
        // SetRoomSets starts nothing when the overlays are unchanged, so entering from outside and
        // forced calls start the fade here.
        if (inRegion_ == 0 || force == 1) {
            inRegion_ = 1;
            StartTransition(region.fadeIn);
        }
        return;
    }
    // Clearing inRegion_ makes this a single step on leaving; later frames outside skip it.
    if (inRegion_ == 1 || force == 1) {
        inRegion_ = 0;
        const int room = services_.roomId != nullptr ? services_.roomId() : -1;
        std::uint32_t size = 0;
        const void* bank = room >= 0 ? bankTable_.Find(static_cast<std::uint32_t>(room), &size) : nullptr;
        if (bank != nullptr) {
            // fadeOut_ still holds the value of the last region entered, or 0 after a reset.
            SetRoomSets(bank, size, nullptr, static_cast<int>(fadeOut_));
        } else {
            normalOverlay_ = battleOverlay_ = alternateOverlay_ = nullptr;
            normalBase_ = battleBase_ = alternateBase_ = nullptr;
        }
    }
}

const cFilterParam* cFilterManager::FindBankSet(std::uint32_t bankKey, std::uint32_t setKey) const
{
    std::uint32_t size = 0;
    const void* bank = bankTable_.Find(bankKey, &size);
    return bank != nullptr ? FilterBank::FindSet(bank, size, setKey) : nullptr;
}

// Puts two bank sets into from_ and to_ with a fixed blend x, which the next Update turns into
// current_. All lookups come before the first write, so a missing set changes nothing. The value x
// lasts only while frame_ is negative, as a running transition recomputes t_.
void cFilterManager::BlendBankSets(std::uint32_t keyA, std::uint32_t setA, std::uint32_t keyB, std::uint32_t setB,
                                   float x)
{
    const cFilterParam* sA = FindBankSet(keyA, setA);
    if (sA == nullptr) {
        return;
    }
    // The base is the class default, or else set 0: for set 45 key 40 is tried first, then key 0.
    const cFilterParam* baseA = FindBankSet(keyA, FilterBank::KeyClass(setA));
    if (baseA == nullptr && (baseA = FindBankSet(keyA, FilterBank::kClassNormal)) == nullptr) {
        return;
    }
    const cFilterParam* sB = FindBankSet(keyB, setB);
    if (sB == nullptr) {
        return;
    }
    const cFilterParam* baseB = FindBankSet(keyB, FilterBank::KeyClass(setB));
    if (baseB == nullptr && (baseB = FindBankSet(keyB, FilterBank::kClassNormal)) == nullptr) {
        return;
    }
    from_.Merge(*baseA, *sA);
    to_.Merge(*baseB, *sB);
    t_ = x;
}

// Keeps the two strongest requests, A above B. Priorities 3, 5, 4 in turn put 3 in A, then 5 in A
// with 3 moved to B, then 4 in B. An outranked request also returns 1; 0 means that the core bank
// or the set is missing.
int cFilterManager::RequestCoreSet(std::uint32_t key, float weight, int priority)
{
    HwLockGuard guard(lock_);
    std::uint32_t size = 0;
    const void* bank = bankTable_.Find(kCoreKey, &size);
    if (bank == nullptr) {
        return 0;
    }
    const cFilterParam* set = FilterBank::FindSet(bank, size, key);
    if (set == nullptr) {
        requestWeightA_ = 0.0f;
        return 0;
    }
    // A tie with B is ignored, while a tie with A goes on to replace B. Empty places hold -1, so
    // priorities below 0 are never taken.
    if (priority <= requestPriorityB_) {
        return 1;
    }
    if (priority > requestPriorityA_) {
        requestPriorityB_ = requestPriorityA_;
        requestWeightB_ = requestWeightA_;
        requestSetB_.Copy(requestSetA_);
        requestPriorityA_ = priority;
        requestWeightA_ = weight;
        requestSetA_.Copy(*set);
    } else {
        requestPriorityB_ = priority;
        requestWeightB_ = weight;
        requestSetB_.Copy(*set);
    }
    return 1;
}

void cFilterManager::HoldCoreSet(int on, std::uint32_t key)
{
    if (on == 1) {
        // Transfer keeps the requests while this is 1, so one call lasts over many frames. After
        // release the next Transfer applies the request once more and then clears it.
        holdRequest_ = 1;
        RequestCoreSet(key, 1.0f, kHoldPriority);
    } else {
        holdRequest_ = 0;
    }
}

void cFilterManager::MultiplyFogTint(int slot, const Hw::cColor& colour)
{
    if (slot < 0 || slot >= cFilterParam::kFogSlots) {
        return;
    }
    HwLockGuard guard(lock_);
    // Calls within a frame accumulate, until Transfer sets the tints back to white.
    fogTintMul_[slot] *= colour;
}

void cFilterManager::SetAddColorMultiplier(const Hw::cColor& colour)
{
    HwLockGuard guard(lock_);
    // Replaces rather than multiplies, so the last call before Transfer counts.
    addColorMul_ = colour;
}

void cFilterManager::SetBrightness(float x)
{
    // x = 0 leaves the picture unchanged with gain 1; x = 0.1 gives 1.5.
    brightnessGain_ = kBrightnessStep * x + 1.0f;
    Shared(requests_.gammaOffset).store(0.0f, std::memory_order_relaxed);
}

// These values outlast the next Transfer only while dofLocked_ is 1; otherwise FilterSet writes
// its own strength.
void cFilterManager::SetDepthOfField(float far, float farFocus, float nearFocus, float near, float strength)
{
    dof_.SetDistances(far, farFocus, nearFocus, near);
    dof_.strength = strength;
    dof_.mode = requests_.dofKindRequest + 1;
}

// Inputs: the from and to sets, the frame counter and duration, the hold
// countdown, the request words, the filter regions (in region mode). State:
// the transition (t, frame) and the current set. Output: the current set and
// its shadow index, to be turned into the final set by Transfer.
void cFilterManager::Update()
{
    if (!Started()) {
        return;
    }
    requests_.blurRequestCopy = requests_.blurRequest;
    // The draw side reads this copy, so a new sourceRequest takes effect at the next Update.
    Shared(requests_.sourceRequestCopy).store(requests_.sourceRequest, std::memory_order_relaxed);
    renderer_.OnUpdate();
    if (holdCountdown_ > 0.0f) {
        holdCountdown_ -= 1.0f;
        if (holdCountdown_ < 0.0f) {
            holdCountdown_ = 0.0f;
        }
    }
    if (frame_ >= 0.0f) {
        // During the hold a transition ends in one step: with duration 30, frame_ becomes 30, then
        // 31, and t_ is clamped to 1.
        if (holdCountdown_ > 0.0f) {
            frame_ = duration_;
        }
        frame_ += 1.0f;
        // A duration of 0 would divide by zero, so it counts as complete. With duration 15, frame
        // 3 gives 0.2, frame 15 gives 1, and the step after that ends the transition.
        t_ = duration_ == 0.0f ? 1.0f : frame_ / duration_;
        if (t_ > 1.0f) {
            t_ = 1.0f;
            frame_ = -1.0f;
            current_.Copy(to_);
        }
    }
    // Runs without a transition too, using the last t_; that is how the result of BlendBankSets
    // reaches current_.
    current_.Blend(from_, to_, t_);
    // Comes after the blend, so a fade started here copies this frame's look into from_ and moves
    // on at the next Update.
    if (regionMode_ == 1) {
        SelectByRegion(0);
    }
    shadowIndex_ = (current_.flags & cFilterParam::kFlagShadow) ? current_.shadowIndex : -1;
}

// Inputs: the current set, the core-set requests, the adapted luminance and
// exposure, the multipliers, GameFlags word 14, the camera. Outputs: the
// final set, the tone table and tone map, the renderer parameters, the fog
// table, the camera's far distance, the depth of field and the shadow
// selection; then the per-frame requests and multipliers are reset.
void cFilterManager::Transfer()
{
    if (!Started()) {
        return;
    }
    ProfBegin("Filter:trans", -1);
    // Shifts from the oldest end so that no value is overwritten before it is copied. The inverse
    // scale stored afterwards is still the previous frame's, as it is recomputed only below.
    for (int i = kHistory - 1; i > 0; --i) {
        hdrScaleHistory_[i] = hdrScaleHistory_[i - 1];
    }
    hdrScaleHistory_[0] = hdrScaleInv_;
    hdrScale_ = GameFlags::Test(kFlagWord, kFlagEventHdr) ? kHdrScaleEvent : kHdrScaleNormal;
    hdrScaleInv_ = 1.0f / hdrScale_;
    if (services_.selectShadow != nullptr) {
        services_.selectShadow(shadowIndex_);
    }
    FilterSet();
    // Cleared only after FilterSet has used the requests; weights and priorities go together,
    // since FilterSet takes -1 as no request.
    if (holdRequest_ != 1) {
        HwLockGuard guard(lock_);
        requestWeightA_ = requestWeightB_ = 0.0f;
        requestPriorityA_ = requestPriorityB_ = -1;
    }
    {
        HwLockGuard guard(lock_);
        for (Hw::cColor& c : fogTintMul_) {
            c = kWhite;
        }
        addColorMul_ = kWhite;
    }
    if (services_.enterRenderer != nullptr) {
        services_.enterRenderer();
    }
    ProfEnd("Filter:trans");
}

void cFilterManager::FilterSet()
{
    ProfBegin("Filter:filterSet", -1);
    // One request is blended over the current set by its weight. With two, the current set drops
    // out: B is the starting point and A is laid over it by A's weight.
    if (requestPriorityA_ == -1) {
        final_.Copy(current_);
    } else if (requestPriorityB_ == -1) {
        final_.Blend(current_, requestSetA_, requestWeightA_);
    } else {
        final_.Blend(requestSetB_, requestSetA_, requestWeightA_);
    }
    ToneTable::BuildToneTable(final_, toneTable_, adaptedLum_);
    // Negative when the scene is brighter than the key: luminance 120, key 100 and scale 0.01 give
    // k = -0.2.
    const float k = -(adaptedLum_ - final_.exposureKey) * final_.saidoShiftScale;
    const Hw::cColor addSaido = final_.saido + Hw::cColor(k, k, k, k);
    ProfBegin("Filter:setToneMap", -1);
    toneMap_.SetToneMapTable(toneTable_);
    ProfEnd("Filter:setToneMap");
    render_.addSaido = addSaido;

    const Hw::cColor& m = final_.materialColor;
    // Colour is multiplied by the inverse scale and alpha by twice the scale. At scale 0.5 with
    // gain 1, a red of 0.8 becomes 1.6, and alpha stays as it was apart from the exposure term.
    const float g = brightnessGain_ * hdrScaleInv_;
    render_.filterColor = {m.r * g, m.g * g, m.b * g, m.a * 2.0f * hdrScale_ + kGlareAttenuation * exposure_};
    render_.glareColor = final_.glareColor;
    render_.extraColor = final_.extraColor0;
    render_.glareThreshold = final_.glareThreshold;
    render_.glareScale = kGlareScaleBase / hdrScale_ * final_.glareScale;

    if (GameFlags::Test(kFlagWord, kFlagNoAddColor)) {
        render_.addColor = {0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        float l = 1.0f;
        D3DXVECTOR4 eye;
        D3DXVECTOR4 target;
        if (!(current_.flags & cFilterParam::kFlagNoPitch) && services_.cameraView != nullptr &&
            services_.cameraView(&eye, &target)) {
            D3DXVECTOR3 d(target.x - eye.x, target.y - eye.y, target.z - eye.z);
            D3DXVec3Normalize(&d, &d);
            // Looking down weakens the added colour: d.y = -0.5 gives 0.75 and straight down gives
            // 0. Level or upward views keep 1.
            if (d.y < 0.0f) {
                l = 1.0f - d.y * d.y;
            }
        }
        render_.addColor = Mul(addColorMul_, final_.addColor) * l;
    }

    // The largest fog end among the first seven slots becomes the camera's far distance.
    float far = final_.fogSlots[0].fogEnd;
    for (int i = 1; i < kFarSlots; ++i) {
        far = final_.fogSlots[i].fogEnd > far ? final_.fogSlots[i].fogEnd : far;
    }
    cameraFar_ = far;
    if (services_.setCameraFar != nullptr) {
        services_.setCameraFar(far);
    }

    for (int i = 0; i < cFogTable::kEntries; ++i) {
        FogSet& e = FogTable.entries[i];
        const Hw::cColor& mul = fogTintMul_[i];
        if (i < kFixedFogFirst) {
            const cFilterFogSlot& slot = final_.fogSlots[i];
            e.fogStart = slot.fogStart;
            e.fogEnd = slot.fogEnd;
            e.fogColor[0] = slot.fogColor.r * hdrScale_;
            e.fogColor[1] = slot.fogColor.g * hdrScale_;
            e.fogColor[2] = slot.fogColor.b * hdrScale_;
            e.tint = Mul(slot.tint, mul);
        } else {
            // The last two slots take nothing from the set: their range is fixed and only the tint
            // multiplier varies.
            e.fogStart = kFogOpen;
            e.fogEnd = kFogOpen;
            e.fogColor[0] = e.fogColor[1] = e.fogColor[2] = hdrScale_;
            e.tint = mul;
        }
        e.one = 1.0f;
        // Applied to both kinds of slot, and to colour only; the tint's alpha is not scaled.
        e.tint.r *= hdrScale_;
        e.tint.g *= hdrScale_;
        e.tint.b *= hdrScale_;
    }
    // Set once all entries are written, because readers use the table only while this is 1.
    FogTable.valid = 1;

    if (dofLocked_ != 1) {
        // Mode 0 means off and only zeroes the strength, keeping the distances. Other modes count
        // from 1, so mode 1 is stored as 0.
        const std::uint32_t mode = final_.DofMode();
        if (mode == 0) {
            dof_.strength = 0.0f;
        } else {
            dof_.SetDistances(final_.dofFar, final_.dofFarFocus, final_.dofNearFocus, final_.dofNear);
            dof_.strength = final_.dofStrength;
            dof_.mode = static_cast<int>(mode) - 1;
        }
    }
    ProfEnd("Filter:filterSet");
}

void cFilterManager::EyeAdaptation(float lum)
{
    if (!Started()) {
        return;
    }
    // Moves a fraction of the remaining way on each call: from 100 towards 140 at rate 0.05 gives
    // 102. The limits and rate come from the final_ of the latest Transfer, and the result feeds
    // the next one.
    adaptedLum_ += (lum - adaptedLum_) * final_.adaptRate;
    if (adaptedLum_ < final_.adaptMin) {
        adaptedLum_ = final_.adaptMin;
    }
    if (adaptedLum_ > final_.adaptMax) {
        adaptedLum_ = final_.adaptMax;
    }
    // Positive when the scene is darker than the key, the opposite sign to the exposure term in
    // BuildToneTable.
    exposure_ = (final_.exposureKey - adaptedLum_) * final_.exposureScale;
}
