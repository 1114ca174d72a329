/*
 * Builds background parts from their packs and keeps their effect, collision and motion in line
 * with the room. bg0000::Init loads the model, collision and effect bank, then applies settings
 * fixed by id; the derived classes call it first and add their variant's meshes or motion. On each
 * update UpdateCommon starts or ends the effect and moves step from 0 to 1, which bg2000 waits for
 * before it advances its motion.
 */
#include "prop/bg/BgParts.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "obj/ObjEffectPort.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "scene/RoomIntro.h"
#include "state/TimeScale.h"

#include <cstdio>

namespace {

constexpr std::size_t kBgNameBuffer = 32;

bool InRange(std::uint32_t id, std::uint32_t lo, std::uint32_t hi)
{
    return id >= lo && id <= hi;
}

bool IsOneOf(std::uint32_t id, std::initializer_list<std::uint32_t> ids)
{
    for (std::uint32_t x : ids)
        if (x == id)
            return true;
    return false;
}

bool RoomIntroPlaying()
{
    return RoomIntroActive() != 0 || RoomIntro::IsPlaying() != 0;
}

} // namespace

void bg0000::IdText(char* out, std::size_t size, std::uint32_t id)
{
    // The kind offset is taken off first: id 0x41130 gives bg1130.
    std::snprintf(out, size, "bg%04x", static_cast<unsigned>(id - kFirstId));
}

int bg0000::Init()
{
    // Cleared before the model is loaded, so that a part whose Init fails has no bank and
    // UpdateEffect leaves it alone.
    effectBank = 0;
    bgFlags = 0;
    if (InitModel() == 0)
        return 0;
    if (spawnWordA > 0)
        UseOwnTextureBank(spawnWordA);
    // Spawn flag bit 0 asks for a part without collision. The mesh can therefore be null, which
    // Activate and Deactivate allow for.
    mesh = (spawnFlags & 1) != 0 ? nullptr : CreateCollisionFromPack(0, -1, 1);
    SetKeepPrevious(0);
    if (ownPack.IndexByExt("eff", 0) >= 0 && objId != 0) {
        char text[kBgNameBuffer];
        IdText(text, sizeof text, objId);
        LoadEffectBank(objId, text);
    }
    // This has to follow the creation of the collision mesh, since for the intro part it switches
    // that mesh on or off.
    ApplyIdSettings();
    UpdateMatrices();
    return 1;
}

void bg0000::ApplyIdSettings()
{
    const std::uint32_t id = objId;
    if (InRange(id, 0x40324, 0x40329) || id == 0x4003f)
        SetBatchValue(1);
    if (id == kIntroPart)
        FollowRoomIntro();
    if (IsOneOf(id, {0x40005, 0x40006, 0x40007, 0x40009, 0x4000a, 0x40010, 0x40011, 0x40013, 0x4001c, 0x4001d,
                     0x4002b, 0x40030, 0x40032, 0x4005e, 0x41168, 0x41169, 0x4116a, 0x42001}))
        EnableCollision();
    if (id == 0x40322) {
        SetFadeMode(kFadePerMesh);
        EnableCollision();
    }
    if (id == 0x40500 && variant == 1)
        effectNumber = 1;
    if (id == 0x42009 || id == 0x4200a) {
        SetBlendMode(1);
        SetMeshFlag40(0);
    }
}

void bg0000::FollowRoomIntro()
{
    if (RoomIntroPlaying())
        Activate();
    else
        Deactivate();
}

void bg0000::Activate()
{
    // The active flag and the collision change together, so a part that is switched off does not
    // leave its collision behind.
    flags.fetch_or(kFlagActive);
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kMeshOff);
}

void bg0000::Deactivate()
{
    flags.fetch_and(~kFlagActive);
    if (mesh != nullptr)
        mesh->SetFlagsChain(kMeshOff);
}

void bg0000::PreUpdate()
{
    // Init sets this once; repeating it here lets the part follow the intro's start and end.
    if (objId == kIntroPart)
        FollowRoomIntro();
}

void bg0000::UpdateCommon()
{
    UpdateIntroFlag();
    UpdateEffect();
    // The step moves on at the end of the first update, so bg2000, which tests it right
    // afterwards, already advances its motion in that same call.
    if (step == 0)
        step = 1;
}

void bg0000::Update()
{
    UpdateCommon();
}

void bg0000::PostUpdate()
{
    // An unattached part keeps the matrices built in Init.
    if (GetAttachParent() != nullptr)
        UpdateMatrices();
}

void bg0000::UpdateEffect()
{
    if (effectBank == 0)
        return;
    if ((stageState & kShownInIntro) != 0) {
        StartEffect();
    } else if ((bgFlags & kEffectRunning) != 0) {
        EspManager::EndByKey(kEffectEndFrames, 0, this, 0);
        // With the bit cleared at once, a part shown again can start its effect anew without
        // waiting for the old one to finish.
        bgFlags &= ~kEffectRunning;
    }
}

void bg0000::StartEffect()
{
    if ((bgFlags & kEffectRunning) != 0)
        return;
    // The variant is read when the effect starts and replaces any number set earlier.
    if ((bgFlags & kEffectFromVariant) != 0)
        effectNumber = static_cast<std::int16_t>(variant);
    // The running bit stays clear when the bank lacks this effect, so the test is repeated on each
    // update while the part is shown.
    if (HasEffect(effectNumber) == 0)
        return;
    ObjCallEffect(nullptr, effectBank, effectNumber, &GlobalTimeScaleHandles[0], this, nullptr, nullptr, 0, this, 0);
    bgFlags |= kEffectRunning;
    HwDebugPrint("[%s] effect %d\n", name, static_cast<int>(effectNumber));
}

void bg0000::Release()
{
    cRoomObj::Release();
}

// ---- bg1000

int bg1000::Init()
{
    if (bg0000::Init() == 0)
        return 0;
    ShowVariantMeshes();
    ApplyVariantCollision();
    return 1;
}

void bg1000::ShowVariantMeshes()
{
    // The order matters: all the variant meshes are hidden first, then the shared ones and the
    // chosen look are shown. Variant 3, for example, brings back the _T03_ meshes as well as the
    // _TFF_ and _T99_ ones.
    HideMeshesByName("_T");
    ShowMeshesByName("_TFF_");
    ShowMeshesByName("_T99_");
    if (variant != kAllLooks) {
        char text[kBgNameBuffer];
        std::snprintf(text, sizeof text, "_T%02d_", static_cast<int>(variant));
        ShowMeshesByName(text);
    }
    // Ids 0x41130 to 0x41139 keep their own effect number. The bit is set after the base Init,
    // which clears bgFlags.
    if (!InRange(objId, 0x41130, 0x41139))
        bgFlags |= kEffectFromVariant;
}

void bg1000::ApplyVariantCollision()
{
    // Variant 99 (every look) and a group past the set leave none on.
    SetOnlyMeshAttrBit(variant != kAllLooks ? static_cast<std::uint32_t>(variant) : 0xffffffffu);
}

// ---- bg2000

int bg2000::Init()
{
    if (bg0000::Init() == 0)
        return 0;
    PlayVariantMotion();
    return 1;
}

void bg2000::PlayVariantMotion()
{
    // The variant is the index among the pack's motions. With none at that index the part stays
    // still, and Init still succeeds.
    const int i = ownPack.IndexByExt("mot", variant);
    if (i < 0)
        return;
    const MotFile mot = MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i));
    PlayMotionPhased(&mot);
    motion.SetLoop();
    HwDebugPrint("[%s] motion %d from frame %d\n", name, static_cast<int>(variant), static_cast<int>(motion.GetFrame()));
}

void bg2000::Update()
{
    UpdateCommon();
    if (step != 1)
        return;
    // The scale is read again on each update, so a change in the channel's time reaches the motion
    // at once.
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    motion.SetSpeed(timeScale);
    motion.Update();
}

void InstallBgMakes()
{
    ObjClassSetMake(ObjClasses::bg0000, ObjClassMakeAs<bg0000>);
    ObjClassSetMake(ObjClasses::bg1000, ObjClassMakeAs<bg1000>);
    ObjClassSetMake(ObjClasses::bg2000, ObjClassMakeAs<bg2000>);
}
