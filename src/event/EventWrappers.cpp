#include "event/EventWrappers.h"

#include "event/EventSystem.h"
#include "event/Module.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/MessFileSync.h"
#include "ui/UiSystem.h"
#include "ui/mess/MessDataManager.h"

#include <cmath>
#include <iterator>

namespace {

constexpr std::uint32_t kMessageNumberMask = 0xFFF;

// The objects the callbacks touch and their push and background flags.
constexpr std::uint32_t kGm0509 = 0x50509, kEm1000 = 0x21000, kEm1002 = 0x21002, kPl0040 = 0x10040;
constexpr std::uint32_t kEventClearFlags = cObj::kFlagBodyPush | cObj::kFlagBackground;
constexpr int kCutsceneRoom510 = 0x510, kCutsceneRoom400 = 0x400, kCutsceneRoom110 = 0x110;

constexpr cEventCallbacks kCutsceneRows[] = {
    {0x90, CutsceneEventStart, CutsceneEventPart, nullptr},
    {0x91, CutsceneEventStart, CutsceneEventPart, nullptr},
};

cObj* Find(std::uint32_t id)
{
    return ObjManager::FindByIdIndex(id, 0);
}

void ClearEventFlags(cObj* o)
{
    if (o != nullptr)
        o->flags.fetch_and(~kEventClearFlags);
}

} // namespace

std::uint32_t EventPartValue(const cEventPart& part)
{
    return part.value;
}

float EventPartTime(const cEventPart& part)
{
    return part.time;
}

void EventPartQuery(const cEventPart& part, std::uint32_t* value, float* time)
{
    if (value != nullptr)
        *value = part.value;
    if (time != nullptr)
        *time = part.time;
}

void EventPartSetting(cEventPart& part, float setting)
{
    part.setting = setting;
}

void SetEventModulePositions(Module& module, const float position[4])
{
    module.Obj().SetSavedPositions(D3DXVECTOR4(position[0], position[1], position[2], position[3]));
}

void EventActionCall(int unit, int value)
{
    EventActionUnit(unit, value);
}

void MessageFileRelease(cMessFileSync& player)
{
    player.Close();
    MessDataManager::Release(kMessageFileKind, static_cast<int>(player.fileId & kMessageNumberMask));
}

void MessageSync(cMessFileSync& player, const void* source, float x)
{
    // A frame beyond int's range is clamped rather than converted.
    const float t = std::trunc(x);
    const int frame = t >= 2147483520.0f ? 2147483647 : t <= -2147483648.0f ? -2147483647 : static_cast<int>(t) + 1;
    player.Sync(source, frame);
}

void MessageSetMode(cMessFileSync& player, std::uint8_t value)
{
    player.SetMode(value);
}

void MessageClearMode(cMessFileSync& player)
{
    player.SetMode(0);
}

void CutsceneEventStart()
{
    if (SceneManager::GetCurrentRoom() == kCutsceneRoom510)
        (void)Find(kGm0509);
    // The player's event preparation: it is stopped (into its neutral action).
    if (cPlayerView* p = MainPlayerView())
        p->StopCommand(0);
}

void CutsceneEventPart(const cEventPart&)
{
    switch (SceneManager::GetCurrentRoom()) {
    case kCutsceneRoom510: {
        cObj* gimmick = Find(kGm0509);
        cObj* enemy = Find(kEm1002);
        if (gimmick == nullptr || enemy == nullptr)
            return;
        gimmick->UpdateMatrices();
        ClearEventFlags(enemy);
        ClearEventFlags(gPlayer);
        return;
    }
    case kCutsceneRoom400:
        ClearEventFlags(Find(kEm1000));
        return;
    case kCutsceneRoom110:
        ClearEventFlags(Find(kPl0040));
        return;
    default:
        // Room 0xf0's motion-player bytes wait for the player's motion
        // player and es016b.
        return;
    }
}

void CutsceneCompanions(int value)
{
    const cScenePlayerHooks& player = ScenePlayerHooks();
    if (value == 0 && player.createCompanions != nullptr)
        player.createCompanions();
    else if (value == 1 && player.removeCompanions != nullptr)
        player.removeCompanions();
}

void InstallCutsceneCallbacks()
{
    SetEventCallbackTable(kCutsceneRows, std::size(kCutsceneRows));
}
