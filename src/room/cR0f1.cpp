/*
 * Keeps one shared flag bit in step with the shader library's pending work, between a value saved
 * at the start and put back at release.
 */
#include "room/cR0f1.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/SceneLights.h"
#include "render/filter/cFilterManager.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/ScenarioManager.h"

namespace {

constexpr int kRoomWord = 14;
constexpr std::uint32_t kRoomOn = 0x8;
constexpr std::uint32_t kShaderWork = 0x80000000;

void SetShaderWorkBit(bool on)
{
    if (on)
        GameFlags::SetBits(kRoomWord, kShaderWork);
    else
        GameFlags::ClearBits(kRoomWord, kShaderWork);
}

} // namespace

void cR0f1::Start()
{
    if (gPlayer != nullptr) {
        gPlayer->Disable();
        gPlayer->flags.fetch_and(~cObj::kFlagBodyPush);
    }
    SceneLights::RequestDefault();
    SceneLights::SetOverrideWord(1);
    GameFlags::SetBits(kRoomWord, kRoomOn);
    FilterManager().SetMode(0);
    // Has to be read before the first Update writes the bit, or the room would save its own value.
    savedFlag = GameFlags::Test(kRoomWord, kShaderWork) ? 1 : 0;
}

void cR0f1::Update()
{
    // While a script holds control the bit keeps its last value.
    if (ScenarioManager::IsScriptControlHeld())
        return;
    SetShaderWorkBit(cModelShaderLib::HasPending() != 0 || savedFlag == 1);
}

void cR0f1::Release()
{
    GameFlags::ClearBits(kRoomWord, kRoomOn);
    SetShaderWorkBit(savedFlag != 0);
}
