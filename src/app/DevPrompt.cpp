/*
 * Turns one settings value into a spot in the room that raises an action prompt and runs a hold
 * gauge. Configure has to fill gDevPromptSpot first; a kind of -1 there, left by a missing or
 * refused value, keeps Step idle. Each Step then tests the player's distance, repeats the prompt
 * request and feeds the gauge, and the getters report what it left behind.
 */
#include "app/DevPrompt.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"
#include "ui/hud/cHudActionButton.h"
#include "ui/hud/cHudHoldCharge.h"

#include <cmath>
#include <cstdio>

namespace DevPrompt {

namespace {

constexpr int kDevPromptCondition = 1, kDevPromptPriority = 1, kDevPromptKinds = 132;

struct cDevPromptSpot {
    float x = 0, y = 0, z = 0;
    int kind = -1;
    int raised = 0;
};
cDevPromptSpot gDevPromptSpot;
cHudHoldCharge gDevPromptCharge(kChargeFrames);

bool IsNear(const cDevPromptSpot& s)
{
    if (s.kind < 0 || gPlayer == nullptr || SceneManager::GetState() != SceneManager::kStatePlay)
        return false;
    // Across the ground: the spot's height only names the floor.
    const float dx = gPlayer->centre.x - s.x, dz = gPlayer->centre.z - s.z;
    // Squares are compared, so no root is needed: offsets of 1 and 1 give 2, within 2 * 2 = 4,
    // while 2 and 1 give 5 and are out.
    return dx * dx + dz * dz <= kReach * kReach;
}

// The prompt's pad button, or a key bound to the game button its keyboard
// glyph shows.
bool IsPromptHeld(int kind)
{
    const int button = ActionPromptManager::ButtonOf(kind);
    if (ActionPromptManager::IsButtonHeld(button))
        return true;
    const int key = cHudActionButton::KeyButtonOf(button);
    return key >= 0 && AnyBinding(key, IsBindingDown);
}

void DevPromptTaken(std::uint32_t)
{
    HwDebugNotice("[DevPrompt] prompt taken");
}

} // namespace

void Configure()
{
    gDevPromptSpot = cDevPromptSpot{};
    gDevPromptCharge.Clear();
    const char* value = DevSettings::GetString("DEV_PROMPT");
    if (value == nullptr)
        return;
    // Parsed apart from the live spot, so a refused value leaves no kind set there.
    cDevPromptSpot spot;
    if (std::sscanf(value, "%f %f %f %d", &spot.x, &spot.y, &spot.z, &spot.kind) != 4 || !std::isfinite(spot.x) ||
        !std::isfinite(spot.y) || !std::isfinite(spot.z) || spot.kind < 1 || spot.kind > kDevPromptKinds) {
        HwDebugNotice("[DevPrompt] DEV_PROMPT wants x y z and a prompt kind 1..132: ignored");
        return;
    }
    gDevPromptSpot = spot;
}

void Step()
{
    cDevPromptSpot& s = gDevPromptSpot;
    const int was = s.raised;
    s.raised = 0;
    if (!IsNear(s)) {
        // Emptied on the step that leaves reach, so a later approach does not resume an old
        // charge.
        if (was != 0)
            gDevPromptCharge.Clear();
        return;
    }
    gActionPromptManager.Request(kDevPromptCondition, s.kind, kDevPromptPriority, DevPromptTaken, 0);
    // Kept so that the notice comes as the count arrives at 70, not on each frame it stays there.
    const int before = gDevPromptCharge.GetFrames();
    gDevPromptCharge.Step(IsPromptHeld(s.kind) ? 1 : 0);
    if (gDevPromptCharge.GetFrames() == kChargeFrames && before < kChargeFrames)
        HwDebugNotice("[DevPrompt] charge full");
    s.raised = 1;
    if (was == 0)
        HwDebugNotice("[DevPrompt] prompt raised");
}

int IsRaised()
{
    return gDevPromptSpot.raised;
}

int ChargeFrames()
{
    return gDevPromptCharge.GetFrames();
}

} // namespace DevPrompt
