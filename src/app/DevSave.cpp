#include "app/DevSave.h"

#include "app/AppStartup.h"
#include "app/DevPaired.h"
#include "enemy/em0000.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "obj/TargetManager.h"
#include "obj/cObjRef.h"
#include "render/shader/cModelShaderLib.h"
#include "save/ChapterData.h"
#include "save/ContinueData.h"
#include "save/SaveRecord.h"
#include "save/SaveSequencer.h"
#include "scene/ChapterRecords.h"
#include "scene/Checkpoint.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/DevSaveMenu.h"
#include "ui/element/HudFacade.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/menu/cSaveMenuPanel.h"

#include <cmath>
#include <cstdio>

namespace DevSave {
namespace {

enum ePhase : int { kOff, kPlaying, kContinueSaving, kSystemSaving, kSlotSaving, kDone };

// The save spot's steps in a play of its area: the player not yet away
// from it, away, the slot menu open over the play.
// kSpotUsed: its menu has closed; the spot rests until the next play.
enum eSpot : int { kSpotOff, kSpotNear, kSpotAway, kSpotMenu, kSpotUsed };

// The scene's pause mode (its play frame held) is this bit of the
// application word.
constexpr int kHoldWord = 2;

struct cDevSave {
    int phase = kOff;
    int frame = 0;
    int slot = 0;
    int played = 0;
    int spot = kSpotOff;
    int spotArea = -1;
    float spotX = 0, spotZ = 0, spotRadius = 0;
    int playing = 0;
    // The play was held by someone else as the spot's menu opened.
    int heldBefore = 0;
    // Frames the spot's menu has been open.
    int menuFrames = 0;
    // The chapter recorded as cleared as each play begins (-1: none), and
    // whether the current play has begun.
    int clearedChapter = -1;
    int clearedPlay = 0;
};

// The frames after the spot's menu opens at which the log names where the
// player and the soldier stand again.
constexpr int kHeldCheckFrames = 60;

cDevSave gSave;
// The soldier nearest the player as the spot's menu opened (the log names
// where the player and it stand).
cObjRef gSoldier;

const char* SlotStatusName(std::uint32_t status)
{
    switch (status) {
    case ChapterData::kSlotValid: return "valid";
    case ChapterData::kSlotCorrupt: return "corrupt";
    default: return "empty";
    }
}

void LogContinue(const char* what, const std::uint8_t* record)
{
    char text[128];
    if (record != nullptr)
        HwDebugPrint("[DevSave] %s: %s", what, DescribeChapterRecord(record, text, sizeof text));
    else
        HwDebugPrint("[DevSave] %s: none (result %d)", what, ContinueData::GetResult());
}

// "player at x y z; soldier at x y z" (or "no soldier") after the lead.
void LogHeld(const char* lead)
{
    cGameObj* player = SceneManager::GetPlayerObject();
    const D3DXVECTOR4 at = player != nullptr ? player->Position() : D3DXVECTOR4{};
    char soldier[80] = "no soldier";
    if (cObj* o = gSoldier.Get()) {
        const D3DXVECTOR4& s = static_cast<cGameObj*>(o)->Position();
        std::snprintf(soldier, sizeof soldier, "soldier at %.3f %.3f %.3f", s.x, s.y, s.z);
    }
    HwDebugPrint("[DevSave] %s: player at %.3f %.3f %.3f; %s", lead, at.x, at.y, at.z, soldier);
}

// A soldier's body (a box of kSoldierHeight by twice kSoldierRadius at its
// feet) through the main view into the 1280 x 720 frame, clipped to it;
// false when a corner lies behind the eye or less than half the box's
// width or height is in the frame.
constexpr float kSoldierHeight = 3.0f, kSoldierRadius = 0.5f;
constexpr float kFrameWidth = 1280.0f, kFrameHeight = 720.0f;

struct cScreenBox {
    float x0 = kFrameWidth, y0 = kFrameHeight, x1 = 0.0f, y1 = 0.0f;
};

bool SoldierBox(cGameObj& soldier, cScreenBox* box)
{
    const D3DXVECTOR4& at = soldier.Position();
    const D3DXMATRIX& vp = cModelShaderLib::ViewSlot(0).matrices[cModelShaderLib::kViewProjection];
    cScreenBox b;
    for (int corner = 0; corner < 8; ++corner) {
        const D3DXVECTOR4 p(at.x + ((corner & 1) != 0 ? kSoldierRadius : -kSoldierRadius),
                            at.y + ((corner & 2) != 0 ? kSoldierHeight : 0.0f),
                            at.z + ((corner & 4) != 0 ? kSoldierRadius : -kSoldierRadius), 1.0f);
        D3DXVECTOR4 clip;
        D3DXVec4Transform(&clip, &p, &vp);
        if (!(clip.w > 0.0f))
            return false;
        const float x = (clip.x / clip.w + 1.0f) * 0.5f * kFrameWidth;
        const float y = (1.0f - clip.y / clip.w) * 0.5f * kFrameHeight;
        b.x0 = std::fmin(b.x0, x);
        b.y0 = std::fmin(b.y0, y);
        b.x1 = std::fmax(b.x1, x);
        b.y1 = std::fmax(b.y1, y);
    }
    // Clipped to the frame, at least half of the box's width and height.
    cScreenBox c{std::fmax(b.x0, 0.0f), std::fmax(b.y0, 0.0f), std::fmin(b.x1, kFrameWidth - 1.0f),
                 std::fmin(b.y1, kFrameHeight - 1.0f)};
    if (!(2.0f * (c.x1 - c.x0) >= b.x1 - b.x0 && 2.0f * (c.y1 - c.y0) >= b.y1 - b.y0 && c.x1 > c.x0 && c.y1 > c.y0))
        return false;
    *box = c;
    return true;
}

// The screen box of the standing soldier seen largest in the frame:
// "soldier #N on screen x0 y0 x1 y1", or "no soldier on screen".
void LogSoldierOnScreen(const char* lead)
{
    em0000* seen = nullptr;
    cScreenBox best;
    float bestArea = 0.0f;
    for (int i = 0; i < TargetManager::Count(); ++i) {
        em0000* e = AsEm0000(TargetManager::Entry(i));
        cScreenBox b;
        if (e == nullptr || e->hp <= 0 || !SoldierBox(*e, &b))
            continue;
        const float area = (b.x1 - b.x0) * (b.y1 - b.y0);
        if (area > bestArea) {
            bestArea = area;
            best = b;
            seen = e;
        }
    }
    if (seen == nullptr) {
        HwDebugPrint("[DevSave] %s: no soldier on screen", lead);
        return;
    }
    HwDebugPrint("[DevSave] %s: soldier #%d on screen %d %d %d %d", lead, seen->ordinal, static_cast<int>(best.x0),
                 static_cast<int>(best.y0), static_cast<int>(best.x1) + 1, static_cast<int>(best.y1) + 1);
}

void ReadSlots()
{
    if (!RequestEnumerateChapters(0)) {
        HwDebugNotice("[DevSave] the chapter slots cannot be read (no save folder)");
        return;
    }
    AppWaitForSave();
    int files = 0;
    for (int i = 0; i < ChapterData::kSlots; ++i) {
        const std::uint32_t status = ChapterData::GetSlotStatus(i);
        if (status == ChapterData::kSlotEmpty)
            continue;
        ++files;
        HwDebugPrint("[DevSave] slot %02d %s", i, SlotStatusName(status));
    }
    HwDebugPrint("[DevSave] chapter slots read: %d with a file", files);
}

void ReadSaveKey()
{
    const char* value = DevSettings::GetString("DEV_SAVE");
    if (value == nullptr)
        return;
    int frame = 0, slot = 0;
    char tail = 0;
    if (std::sscanf(value, "%d %d %c", &frame, &slot, &tail) != 2 || frame < 0 || slot < 0 ||
        slot >= ChapterData::kSlots) {
        HwDebugPrint("[DevSave] [DEV_SAVE] %s: not a frame and a slot 0-29", value);
        return;
    }
    gSave.phase = kPlaying;
    gSave.frame = frame;
    gSave.slot = slot;
}

void ReadSpotKey()
{
    const char* value = DevSettings::GetString("DEV_SAVE_SPOT");
    if (value == nullptr)
        return;
    unsigned area = 0;
    float x = 0, z = 0, radius = 0;
    char tail = 0;
    if (std::sscanf(value, "%x %f %f %f %c", &area, &x, &z, &radius, &tail) != 4 || area > 0xfff || !std::isfinite(x) ||
        !std::isfinite(z) || !std::isfinite(radius) || radius <= 0) {
        HwDebugPrint("[DevSave] [DEV_SAVE_SPOT] %s: not an area (hex), a point (x z) and a radius", value);
        return;
    }
    gSave.spot = kSpotNear;
    gSave.spotArea = static_cast<int>(area);
    gSave.spotX = x;
    gSave.spotZ = z;
    gSave.spotRadius = radius;
}

void ReadClearedKey()
{
    const char* value = DevSettings::GetString("DEV_CHAPTER_CLEARED");
    if (value == nullptr)
        return;
    int chapter = -1;
    char tail = 0;
    if (std::sscanf(value, "%d %c", &chapter, &tail) != 1 || chapter < 0 || chapter >= cGameProgress::kChapters) {
        HwDebugPrint("[DevSave] [DEV_CHAPTER_CLEARED] %s: not a chapter 0-%d", value, cGameProgress::kChapters - 1);
        return;
    }
    gSave.clearedChapter = chapter;
}

// A new game starts from a cleared progress record, so the chapter is
// recorded again as each play begins.
void StepCleared()
{
    if (gSave.clearedChapter < 0)
        return;
    // From the play's beginning: a menu room reads the record as it starts.
    const int state = SceneManager::GetState();
    if (state != SceneManager::kStateBeginPlay && state != SceneManager::kStatePlay) {
        gSave.clearedPlay = 0;
        return;
    }
    if (gSave.clearedPlay != 0)
        return;
    gSave.clearedPlay = 1;
    ChapterRecordSetCleared(gSave.clearedChapter, kAnyDifficulty);
    HwDebugPrint("[DevSave] chapter %d recorded as cleared", gSave.clearedChapter);
}

// The save spot: a player who walks onto it (from away) in a play of its
// area has the checkpoint written where it stands, and the slot menu opens
// over the play, which is held until it closes; its save writes the slot
// and the continue data.
void StepSpot()
{
    if (gSave.spot == kSpotOff)
        return;
    const bool playing = SceneManager::GetState() == SceneManager::kStatePlay;
    if (gSave.spot == kSpotMenu) {
        DevSaveMenu::Step(cSaveMenuPanel::kSaveId);
        if (HudSaveSlotMenu::IsOpen() != 0 && playing) {
            // The play stays held under the menu (its question window may
            // let go of the hold as it closes).
            GameFlags::SetBits(kHoldWord, HudPauseBit);
            if (++gSave.menuFrames == kHeldCheckFrames) {
                LogHeld("save spot's menu open 60 frames");
                LogSoldierOnScreen("save spot's menu open 60 frames");
            }
            return;
        }
        const int slot = HudSaveSlotMenu::ChosenSlot();
        DevSaveMenu::End();
        if (gSave.heldBefore == 0)
            GameFlags::ClearBits(kHoldWord, HudPauseBit);
        cGameObj* player = SceneManager::GetPlayerObject();
        const D3DXVECTOR4 at = player != nullptr ? player->Position() : D3DXVECTOR4{};
        HwDebugPrint("[DevSave] save spot's menu closed: slot %02d %s; player at %.3f %.3f %.3f", slot,
                     SlotStatusName(ChapterData::GetSlotStatus(slot)), at.x, at.y, at.z);
        // Once a play: a fight that pushes the player off and on again
        // does not open it under the blows.
        gSave.spot = kSpotUsed;
        gSoldier.Set(nullptr);
        return;
    }
    if (!playing) {
        gSave.playing = 0;
        return;
    }
    if (gSave.playing == 0) {
        // Each play of the area starts near the spot: a player put there
        // (by a continue) walks off it first.
        gSave.playing = 1;
        gSave.spot = kSpotNear;
    }
    cGameObj* player = SceneManager::GetPlayerObject();
    if (gSave.spot == kSpotUsed || player == nullptr || SceneManager::GetRoomId() != gSave.spotArea)
        return;
    const D3DXVECTOR4& p = player->Position();
    const float dx = p.x - gSave.spotX, dz = p.z - gSave.spotZ;
    const bool on = dx * dx + dz * dz <= gSave.spotRadius * gSave.spotRadius;
    if (!on) {
        gSave.spot = kSpotAway;
        return;
    }
    if (gSave.spot != kSpotAway)
        return;
    WriteCheckpointHere();
    HwDebugPrint("[DevSave] save spot of area R%03x: checkpoint at %.3f %.3f %.3f", gSave.spotArea, p.x, p.y, p.z);
    gSave.spot = kSpotMenu;
    gSave.heldBefore = GameFlags::Test(kHoldWord, HudPauseBit) ? 1 : 0;
    GameFlags::SetBits(kHoldWord, HudPauseBit);
    gSave.menuFrames = 0;
    float distanceSq = 0;
    gSoldier.Set(DevPaired::NearestSoldier(*player, &distanceSq));
    LogHeld("save spot's menu opened");
    DevSaveMenu::Step(cSaveMenuPanel::kSaveId);
}

} // namespace

void AfterStartupLoad()
{
    gSave = cDevSave{};
    gSoldier.Set(nullptr);
    HwDebugPrint("[DevSave] brightness %.3f", gGameProgress.displayLevel);
    LogContinue("continue", ContinueData::GetRecord());
    ReadSaveKey();
    ReadSpotKey();
    ReadClearedKey();
    const bool slots = DevSettings::GetBool("DEV_SLOTS", 0) != 0;
    if ((slots || gSave.phase != kOff || gSave.spot != kSpotOff) && !ChapterData::IsAllocated() &&
        !ChapterData::Allocate(Hw::GetGameHeap(Hw::kHeapGlobal)))
        HwDebugNotice("[DevSave] no room for the chapter slots");
    if (slots)
        ReadSlots();
    if (DevSettings::Find("DEV_BRIGHTNESS") != nullptr) {
        const float level = DevSettings::GetFloat("DEV_BRIGHTNESS", 0.0f);
        if (std::isfinite(level)) {
            gGameProgress.displayLevel = level;
            cGameProgress::ApplyDisplaySettings();
            HwDebugPrint("[DevSave] brightness set to %.3f", gGameProgress.displayLevel);
        }
    }
}

// DevSave::Step. In: the scene manager's state, the save sequencer's
// idleness. State: frames of play counted, the phase of the save. Out: the
// checkpoint captured once, then the system and the slot saves asked for
// one after the other, and the result logged.
void Step()
{
    StepCleared();
    StepSpot();
    switch (gSave.phase) {
    case kPlaying:
        if (SceneManager::GetState() != SceneManager::kStatePlay || gSave.played++ < gSave.frame)
            break;
        WriteCheckpointHere();
        HwDebugPrint("[DevSave] checkpoint at play frame %d", gSave.frame);
        gSave.phase = kContinueSaving;
        break;
    case kContinueSaving:
        if (IsSaveIdle() && RequestSaveCheckpoint())
            gSave.phase = kSystemSaving;
        break;
    case kSystemSaving:
        if (IsSaveIdle() && RequestSaveChapter(gSave.slot))
            gSave.phase = kSlotSaving;
        break;
    case kSlotSaving: {
        if (!IsSaveIdle())
            break;
        char text[128];
        const std::uint8_t* record = ChapterData::GetSlotRecord(gSave.slot);
        HwDebugPrint("[DevSave] saved slot %02d (%s): brightness %.3f%s%s", gSave.slot,
                     SlotStatusName(ChapterData::GetSlotStatus(gSave.slot)), gGameProgress.displayLevel,
                     record != nullptr ? "; " : "", record != nullptr ? DescribeChapterRecord(record, text, sizeof text) : "");
        gSave.phase = kDone;
        break;
    }
    default:
        break;
    }
}

} // namespace DevSave
