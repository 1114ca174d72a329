/*
 * Supplies what wp0170 adds to a takeable weapon: a second motion, effects and a blend layer
 * chosen by held state. PlayFlags and Started look the state up in kWp0170Starts; Started then
 * starts the parts its row names. Update refreshes the layer weight, runs the base update and
 * steps the second motion while the weapon is held. secondaryMode says whether that stepping is
 * wanted, secondaryBound whether there is a player to step, and Init must have set both up first.
 */
#include "weapon/wp0170.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/MotFile.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>
#include <iterator>

namespace HeldMotionSwitch {
// Take 805, 2 -> 800, 4 -> 801, 6 (grip A) none of its own, 8 on the
// variants 1 to 29.
const cHeldMotionRow kWp0170 = {"wp0170.dat\\wp0170_%s.mot",
                                "",
                                "805",
                                "800",
                                "801",
                                nullptr,
                                {"001", "002", "003", "004", "006", "8b6", "8b7", "8b8", "8b9", "8ba",
                                 "8bb", "8b0", "8b1", "8b2", "8b3", "8b4", "8b5", "8c0", "8c1", "8c2",
                                 "8c3", "8c4", "8c5", "8c6", "8c7", "8c8", "8c9", "8ca", "8cb"},
                                {"8b6", "8b9", "8b0", "8b3"},
                                {nullptr, nullptr},
                                false,
                                false,
                                false,
                                true};
} // namespace HeldMotionSwitch

namespace {

constexpr char kWp0170Pattern[] = "wp0170.dat\\wp0170_%s.mot";
constexpr char kWp0170Lying2nd[] = "803";
// Lies outside the real modes 0 to 2, so a row can tell "leave the mode alone" from "no second
// motion".
constexpr std::int32_t kWp0170KeepMode = -1;

// What starts beside the motion of the start states first..last: the play
// flags, the second motion and its mode (kWp0170KeepMode: unchanged), two
// effects of em0060's bank (-1 none) and a blend layer.
struct cWp0170Start {
    int first, last;
    std::uint32_t flags;
    const char* secondary;
    std::int32_t mode;
    int effects[2];
    const char* layer;
};

// The ranges do not overlap, so the first match is the only one. States in the gaps, such as 7, 9
// or 17, and those above 64 have no row: they play with flags 0 and leave the second motion,
// effects and layer untouched.
constexpr cWp0170Start kWp0170Starts[] = {
    {0, 6, 0, "803", wp0170::kSecondary803, {-1, -1}, nullptr},
    {8, 8, 0, nullptr, wp0170::kSecondaryNone, {-1, -1}, nullptr},
    {10, 10, 0, nullptr, kWp0170KeepMode, {12, -1}, nullptr},
    {12, 12, cMotion::kPlayKeepEffectC, nullptr, kWp0170KeepMode, {13, -1}, nullptr},
    {14, 14, cMotion::kPlayKeepEffectC, nullptr, kWp0170KeepMode, {-1, -1}, "005"},
    {16, 16, 0, nullptr, kWp0170KeepMode, {14, 11}, nullptr},
    {18, 64, 0, "804", wp0170::kSecondary804, {-1, -1}, nullptr},
};

const cWp0170Start* Wp0170StartOf(int state)
{
    for (const cWp0170Start& s : kWp0170Starts)
        if (state >= s.first && state <= s.last)
            return &s;
    return nullptr;
}

// A file that is not found gives an empty MotFile, which the callers test before they play it or
// add it as a layer.
MotFile Wp0170Motion(const char* number)
{
    char path[cPlayerWeapon::kPathSize];
    std::snprintf(path, sizeof path, kWp0170Pattern, number);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

// Without a player or an installed hook the weight is 0.
float Wp0170LayerWeight()
{
    cGameObj* player = gPlayer;
    return player != nullptr && EnemyWeaponHooks().layerWeight != nullptr ? EnemyWeaponHooks().layerWeight(player)
                                                                          : 0.0f;
}

} // namespace

const cTakeableRow wp0170::kRow = {{kId, 0, 0},
                                   {15, 15, 15},
                                   "wp0170",
                                   0x30170,
                                   "wp0170",
                                   "wp0170.dat\\wp0170.eff",
                                   0,
                                   3,
                                   12,
                                   kWp0170Pattern,
                                   "802",
                                   "000",
                                   false,
                                   0.0f,
                                   nullptr,
                                   0,
                                   nullptr,
                                   0,
                                   false,
                                   &HeldMotionSwitch::kWp0170};

wp0170* AsWp0170(cObj* object)
{
    return dynamic_cast<wp0170*>(object);
}

cMotion* wp0170::Secondary() const
{
    return static_cast<cMotion*>(ObjClassMember(*this, ObjMem::Motion, 0));
}

// The stored pointer counts only for the play it was added to. If the layer was added at play
// count 7, a count of 8 makes this return null, so a layer of an earlier motion is not touched.
cMotion::Layer* wp0170::BlendLayer() const
{
    return blendLayer != nullptr && blendLayerPlay == motion.PlayCount() ? blendLayer : nullptr;
}

int wp0170::Init()
{
    if (cTakeableWeapon::Init() == 0)
        return 0;
    // Without layers the blend layer is left out.
    motion.AllocLayers();
    // secondaryBound is set only after a player was found and bound. PlaySecondary and Update rely
    // on it before they use that player.
    if (cMotion* second = Secondary()) {
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        second->Bind(this, heap != nullptr ? heap : Hw::GetDefaultHeap());
        secondaryBound = 1;
    }
    secondaryMode = kSecondaryNone;
    blendLayer = nullptr;
    return 1;
}

// The mode is recorded before the early return, so secondaryMode follows the held state even with
// no second player. If the file is missing, the second player is not given a new motion.
void wp0170::PlaySecondary(const char* number, std::int32_t mode, float speed)
{
    secondaryMode = mode;
    cMotion* second = secondaryBound != 0 ? Secondary() : nullptr;
    if (second == nullptr)
        return;
    if (const MotFile file = Wp0170Motion(number))
        second->Play(file, 0.0f, 0.0f, speed, 0, 0);
}

// Rows 12 and 14 return kPlayKeepEffectC; other states, with or without a row, return 0.
std::uint32_t wp0170::PlayFlags(int state) const
{
    const cWp0170Start* s = Wp0170StartOf(state);
    return s != nullptr ? s->flags : 0;
}

void wp0170::Started(cEnemyWeapon& w, int state)
{
    static_cast<void>(w);
    const cWp0170Start* s = Wp0170StartOf(state);
    if (s == nullptr)
        return;
    // There are three cases. States 0-6 and 18-64 start 803 or 804 from the beginning; state 8
    // only sets the mode to none, which stops the stepping in Update; states 10 to 16 with a row
    // keep both mode and motion.
    if (s->secondary != nullptr)
        PlaySecondary(s->secondary, s->mode, timeScale);
    else if (s->mode != kWp0170KeepMode)
        secondaryMode = s->mode;
    // State 16 starts effect 14 and then 11, both on the main motion's effectC handle; -1 entries
    // are skipped.
    for (int effect : s->effects)
        if (effect >= 0)
            EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kEffectBank, effect, kEffectSubVariant,
                                              &timeScaleHandle, this, -1, nullptr, 0);
    const char* number = HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0170, state);
    HwDebugPrint("[wp0170] held state %d: %s, second %s\n", state, number != nullptr ? number : "none",
                 secondaryMode == kSecondary803   ? "803"
                 : secondaryMode == kSecondary804 ? "804"
                                                  : "none");
    // A layer lasts while its motion plays (BlendLayer): a state without a
    // motion of its own keeps it.
    if (s->layer != nullptr)
        if (const MotFile file = Wp0170Motion(s->layer)) {
            // The layer and the play count must be stored together, because BlendLayer compares
            // that count with the motion's current one.
            blendLayer = motion.AddLayer(file, Wp0170LayerWeight(), 0);
            blendLayerPlay = motion.PlayCount();
        }
}

void wp0170::Update()
{
    // Taken before the base update, which may change action, so the branches below go by the state
    // in which the frame began.
    const int was = action;
    if (was == kHeldByPlayer)
        if (cMotion::Layer* layer = BlendLayer())
            layer->weight = Wp0170LayerWeight();
    cTakeableWeapon::Update();
    if (was == kDropped) {
        // Restarts 803 at speed 1 rather than at the time scale. It is not stepped in this branch,
        // only in the held one.
        PlaySecondary(kWp0170Lying2nd, kSecondary803, 1.0f);
    } else if (was == kHeldByPlayer && secondaryMode != kSecondaryNone && secondaryBound != 0) {
        // Needs no null test of its own, since secondaryBound is nonzero only if Init found this
        // player.
        cMotion* second = Secondary();
        second->SetSpeed(timeScale);
        if (second->GetMotion().IsValid())
            second->Update();
    }
}
