// The wp0034 set's display: its form's model, the motions of the holder's
// action codes, the follow, the scrolling second UVs and the vanish.

#include "effectobj/et0044.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "obj/ObjFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Both tables are indexed by kind and must stay in the same order. Kinds 4 and 5 share bank
// 0x30051 and kinds 6 and 7 share 0x3004c, though each has its own model.
constexpr std::uint32_t kEt0044Banks[et0044::kKinds] = {
    0x30049, 0x3004b, 0x3004a, 0x3004e, 0x30051, 0x30051, 0x3004c, 0x3004c, 0x3004f, 0x30050, 0x30053,
};
constexpr const char* kEt0044Models[et0044::kKinds] = {"wp0049", "wp004b", "wp004a", "wp004e", "wp0051", "wp0052",
                                                      "wp004d", "wp004c", "wp004f", "wp0050", "wp0053"};
constexpr float kUvStep = 0.005f;
// The cloth form's own factors, set over its file's.
struct cClothFactor {
    // A pointer to member lets one loop in Init write the cloth's fields from a table, so another
    // factor needs just another row.
    float cCloth::*field;
    float value;
};
constexpr cClothFactor kClothFactors[] = {{&cCloth::angleBlend, 0.2f},      {&cCloth::velocityKeep, 1.0f},
                                          {&cCloth::sideStiffness, 1.0f},   {&cCloth::collisionMargin, 0.5f},
                                          {&cCloth::parentPull, 3.0f},      {&cCloth::pushOut, 1.0f}};

// One flag for all displays: a failing model load is reported once per run, not once per object.
std::atomic<bool> gDisplayNoModelSaid{false};

// When the file is not found nothing is played and the motion stays as it was.
void PlayFile(cMotion& motion, const char* path, float speed)
{
    std::uint32_t size = 0;
    if (void* data = FindFile(path, &size))
        motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, speed, 0, 0);
}

} // namespace

std::uint32_t et0044::BankOfKind(int kind)
{
    return kind >= 0 && kind < kKinds ? kEt0044Banks[kind] : 0;
}

// On false the path is left unwritten, so callers must test the result before using it. The
// branches run in rising order, each relying on the earlier ones to have taken the lower codes.
bool et0044::MotionOfCode(int code, int kind, char* path, std::size_t size, bool* unitSpeed)
{
    *unitSpeed = false;
    const char* file = nullptr;
    unsigned number = 0;
    const bool alt7 = kind == 7, alt5 = kind == 5;
    auto at = [&](const char* f, unsigned n) {
        file = f;
        number = n;
    };
    // Codes 8-13 and 32-37 are gaps inside the range. Refusing them first keeps the arithmetic
    // below in bounds: code <= 21 then means 14-21, and code <= 43 means 38-43.
    if (code < 0 || code >= kActionCodes || (code >= 8 && code <= 13) || (code >= 32 && code <= 37))
        return false;
    if (code <= 7) {
        at("wp0101", 0x910u + static_cast<unsigned>(code));
    } else if (code <= 21) {
        at(alt7 ? "wp0108" : "wp0106", 0x850u + static_cast<unsigned>(code - 14));
    } else if (code <= 31) {
        // Ten codes share five motions: 22 and 27 both give 0x85a, 26 and 31 both give 0x85e.
        at(alt7 ? "wp0108" : "wp0106", 0x85au + static_cast<unsigned>((code - 22) % 5));
    } else if (code <= 43) {
        static constexpr unsigned kRow[] = {0x849, 0x84a, 0x84b, 0x849, 0x84a, 0x84b};
        at("wp0105", kRow[code - 38]);
    } else if (code <= 45) {
        at("wp0105", 0x84c);
    } else if (code <= 53) {
        at("wp010d", 0x101);
    } else if (code <= 57) {
        static constexpr unsigned kRow[] = {0x800, 0x804, 0x805, 0x806};
        at("wp0109", kRow[code - 54]);
    } else if (code <= 79) {
        *unitSpeed = true;
        // One entry for each code from 58 to 79. Code 62 reads index 4, so kind 5 gets
        // wp0127_810.mot and the other kinds wp0126_810.mot.
        static constexpr unsigned kRow[] = {0x000, 0x000, 0x000, 0x000, 0x810, 0x811, 0x812, 0x813,
                                            0x814, 0x815, 0x000, 0x000, 0x000, 0x000, 0x810, 0x811,
                                            0x816, 0x817, 0x818, 0x813, 0x814, 0x815};
        at(alt5 ? "wp0127" : "wp0126", kRow[code - 58]);
    } else if (code <= 83) {
        at("wp0103", code % 2 == 0 ? 0x805u : 0x806u);
    } else if (code <= 91) {
        static constexpr unsigned kRow[] = {0x85d, 0x85a, 0x85b, 0x85c};
        at("wp0107", kRow[(code - 84) % 4]);
    } else if (code <= 97) {
        at("wp0170", 0x8b0u + static_cast<unsigned>(code - 92));
    } else {
        at("wp0170", 0x8c0u + static_cast<unsigned>(code - 98));
    }
    // The number is padded to three hex digits, so 0 is written as 000.
    std::snprintf(path, size, "wp0034.dat\\%s_%03x.mot", file, number);
    return true;
}

cCloth* et0044::Cloth() const
{
    return static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}

cMotion* et0044::SecondMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

int et0044::Init()
{
    actionCode = -1;
    actionCodes = 0;
    dismissed = follow = 0;
    vanishCalls = 0;
    const int kind = Kind();
    // The kind must be tested before it indexes the model table.
    if (kind < 0 || kind >= kKinds)
        return 0;
    char wmb[64];
    std::snprintf(wmb, sizeof wmb, "wp0034.dat\\%s.wmb", kEt0044Models[kind]);
    if (LoadModelFiles(*this, wmb, "wp0034.dat\\wp0049.wtb") == 0) {
        if (!gDisplayNoModelSaid.exchange(true))
            HwDebugPrint("[et0044] %s does not load: no display\n", wmb);
        return 0;
    }
    if (kind == 4 || kind == 5)
        Root().scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
    if (kind == kClothKind)
        if (cCloth* cloth = Cloth()) {
            std::uint32_t size = 0;
            const void* clp = FindFile("wp0034.dat\\wp010d_0_0.clp", &size);
            cloth->LoadClp(clp, size, this, this, 0.5f);
            // Has to follow LoadClp, since these values are meant to replace the ones the file
            // brings.
            for (const cClothFactor& f : kClothFactors)
                cloth->*f.field = f.value;
        }
    if (kind == kSecondMotionKind)
        if (cMotion* second = SecondMotion()) {
            second->Bind(this, Hw::GetDefaultHeap());
            PlayFile(*second, "wp0034.dat\\wp0170_804.mot", 1.0f);
        }
    timeScale = timeScaleHandle.SetChannel(1);
    SetMeshFlag10(1);
    SetDrawLayer(7);
    SetSortKey(2);
    return 1;
}

void et0044::Update()
{
    timeScale = timeScaleHandle.GetScale();
    float rate = 1.0f;
    if (auto* player = gPlayer) {
        // With a player present its time scale replaces the handle's, so the display keeps pace
        // with the player. Without one the handle's scale stands and the rate stays 1.
        timeScale = player->timeScale;
        if (const cPlayerView* view = MainPlayerView())
            rate = view->MotionRateFactor();
    }
    motion.SetSpeed(timeScale * rate);
    motion.Update();
    ObjFireSeqEvents(*this);
    if (Kind() == kSecondMotionKind)
        if (cMotion* second = SecondMotion(); second != nullptr && second->GetMotion().IsValid()) {
            // The second motion runs on the time scale alone, without the player's motion rate
            // factor.
            second->SetSpeed(timeScale);
            second->Update();
        }
}

void et0044::PostUpdate()
{
    // The place is copied before UpdateAttach and UpdateMatrices so that this frame's matrices are
    // built from it. The inverse rotation is rebuilt because the rotation matrix has just been
    // replaced.
    if (auto* player = gPlayer; player != nullptr && follow != 0) {
        Position() = player->Position();
        Angles() = player->Angles();
        SetRotationMatrix(player->RotationMatrix());
        RebuildInverseRotation();
    }
    UpdateAttach();
    UpdateMatrices();
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
    }
    // Comes after the parent's state so that dismissal wins; an active parent would otherwise
    // switch the display on again every frame.
    if (dismissed != 0)
        Deactivate();
    uvScroll -= kUvStep * timeScale;
    // Wraps the scroll back into the range 0 to 1 so it never grows large. At time scale 1 a value
    // of 0 becomes -0.005, whose floor is -1, giving 0.995; a full cycle takes 200 frames.
    uvScroll -= std::floor(uvScroll);
    for (int m = 0; cModelMesh* mesh = GetMesh(m); ++m)
        mesh->SetUvScroll2(0.0f, uvScroll);
}

void et0044::UpdateCloth()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy) || clothEnabled == 0)
        return;
    cCloth* cloth = Kind() == kClothKind ? Cloth() : nullptr;
    if (cloth == nullptr)
        return;
    // The parent's movement is applied before the simulation step, so Simulate works on the cloth
    // already shifted.
    if (cGameObj* parent = GetAttachParent())
        cloth->Translate(parent->frameMoveDelta);
    cloth->Simulate(timeScale);
}

void et0044::PlayActionMotion(int code)
{
    // Recorded and counted before the lookup, so a code without a motion still shows up in both
    // fields.
    actionCode = code;
    ++actionCodes;
    char path[64];
    bool unitSpeed = false;
    if (!MotionOfCode(code, Kind(), path, sizeof path, &unitSpeed))
        return;
    PlayFile(motion, path, unitSpeed ? 1.0f : timeScale);
}

void et0044::Vanish()
{
    if (dismissed != 0)
        return;
    // Set even when the kind has no bank, so PostUpdate deactivates the display either way;
    // vanishCalls counts just the calls that started an effect.
    dismissed = 1;
    if (const std::uint32_t bank = BankOfKind(Kind()); bank != 0) {
        EspManager::CallEffectOnObject(bank, kVanishEffect, &timeScaleHandle, this, -1, nullptr, 0x80000000u);
        ++vanishCalls;
    }
}

et0044* AsEt0044(cObj* object)
{
    // The id test is what makes the static_cast valid, so the id must belong to et0044 objects
    // alone.
    return object != nullptr && object->objId == et0044::kId ? static_cast<et0044*>(object) : nullptr;
}
