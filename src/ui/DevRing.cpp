/*
 * Puts an element creator in front of the installed one so that the demo ring and its entries can
 * be made by id, then fills the ring and turns it from pad 0. Configure installs the creator only
 * when the key names the demo ring, but Step drives whatever ring menu DevHud holds. End puts the
 * earlier creator back, so it has to run before the owner of that creator removes its own.
 */
#include "ui/DevRing.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/os/DevSettings.h"
#include "ui/DevHud.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudMenuBadge.h"
#include "ui/element/cHudRingMenu.h"

#include <cstdio>
#include <cstdlib>

namespace DevRing {

namespace {

struct cDevRing {
    HudWorkFactory::DevCreator previous = nullptr;
    int installed = 0;
    cHudRingMenu* ring = nullptr;
    // Differs from -1 and from the entry values 0 to 5, so the first front value of the demo ring
    // is logged.
    int front = -2;
};

cDevRing gDevRing;

cHudWork* MakeDevRingElement(std::uint32_t id)
{
    switch (id) {
    case kRingId:
        return HudWorkFactory::Make<cHudRingMenu>();
    case kEntryId:
        return HudWorkFactory::Make<cHudMenuBadge>();
    default:
        // Other ids go on to the creator that was installed before; without one the answer is
        // null.
        return gDevRing.previous != nullptr ? gDevRing.previous(id) : nullptr;
    }
}

void Fill(cHudRingMenu* ring)
{
    ring->SetSource(kSourceId);
    ring->SetBase(kBaseId, kAnchorPart);
    // Each entry's value is its index, which is the number LogFront prints when that entry is in
    // front.
    for (int i = 0; i < kEntries; ++i)
        ring->AddEntry(kEntryId, i);
}

void LogFront()
{
    const int front = gDevRing.ring->GetFrontValue();
    if (front == gDevRing.front)
        return;
    gDevRing.front = front;
    char line[64];
    std::snprintf(line, sizeof line, "[DevRing] front entry %d", front);
    HwDebugNotice(line);
}

} // namespace

void Configure()
{
    gDevRing = cDevRing{};
    const char* value = DevSettings::GetString("DEV_HUD");
    // The text is read as hex, so "505" matches 0x505; text without digits reads as 0 and does not
    // match.
    if (value == nullptr || std::strtoul(value, nullptr, 16) != kRingId)
        return;
    // Fetched before the new creator is set; afterwards it would be MakeDevRingElement itself,
    // which would then call itself without end on a foreign id.
    gDevRing.previous = HudWorkFactory::GetDevCreator();
    gDevRing.installed = 1;
    HudWorkFactory::SetDevCreator(MakeDevRingElement);
}

void Step()
{
    cDevRing& d = gDevRing;
    if (d.ring == nullptr) {
        d.ring = dynamic_cast<cHudRingMenu*>(DevHud::GetElement());
        if (d.ring == nullptr)
            return;
        // Only the demo ring with a group is filled here; a ring of another id keeps its own
        // entries.
        if (d.ring->GetHudId() == kRingId && d.ring->GetGroupHandle() != -1)
            Fill(d.ring);
        LogFront();
        return;
    }
    const std::uint32_t pressed = gPadState[0].pressed;
    std::uint32_t words = 0;
    if ((pressed & (Hw::kPadRight | Hw::kPadDpadAnyRight | Hw::kPadLeftStickRight)) != 0)
        words |= HudMenuInput::kDown;
    else if ((pressed & (Hw::kPadLeft | Hw::kPadDpadAnyLeft | Hw::kPadLeftStickLeft)) != 0)
        words |= HudMenuInput::kUp;
    // The turn is added to the direction word just for this ring's Step and taken out again, so
    // other readers of the word do not move with it. Directions already set still reach the ring.
    const std::uint32_t before = HudMenuDirection;
    HudMenuDirection |= words;
    d.ring->Step();
    HudMenuDirection = before;
    LogFront();
}

void End()
{
    // Without this test an End with nothing installed would overwrite a foreign creator with null.
    if (gDevRing.installed != 0)
        HudWorkFactory::SetDevCreator(gDevRing.previous);
    gDevRing = cDevRing{};
}

} // namespace DevRing
