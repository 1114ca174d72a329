/*
 * Draws delayed copies of the player's pose, either as a chain of trailing images or as one frozen
 * image that fades out. Setup on the head creates the followers; SetTrail and ShowPart change the
 * head at once and send the followers commands, which each drains in its own Update. SetupFade
 * takes the other path: it copies one pose, after which Update only lowers the alpha until the
 * image retires.
 */
#include "effectobj/et000a.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kImageHideBits = 0xC0000000u;

// The player's style word: the word after the equipped accessories.
std::int32_t StyleWord()
{
    return static_cast<std::int32_t>(gGameProgress.valueF59C);
}

} // namespace

int et000a::Init()
{
    holder.Set(nullptr);
    chainCount = 0;
    delay = 1;
    isHead = 1;
    visible = 0;
    for (cObjRef& f : followers)
        f.Set(nullptr);
    fading = 0;
    return 1;
}

cGameObj* et000a::Holder() const
{
    return cLinkedPartnerOps::LiveObject(holder);
}

// Returns null for an index out of range, an empty slot or a retired image, so callers can walk
// the whole chain without checking first.
et000a* et000a::Follower(int n) const
{
    if (n < 0 || n >= kFollowers)
        return nullptr;
    cGameObj* o = cLinkedPartnerOps::LiveObject(followers[n]);
    return o != nullptr && o->objId == kId ? static_cast<et000a*>(o) : nullptr;
}

void et000a::ApplyStyle()
{
    SetBlendMode(styleSeen == 1 ? 0 : 1);
}

int et000a::Setup(cGameObj* source, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
                  std::uint32_t owner, std::uint32_t count)
{
    holder.Set(source);
    chainCount = std::min(count, kMaxChain);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        Retire();
        chainCount = 0;
        holder.Set(nullptr);
        return 0;
    }
    styleSeen = StyleWord();
    ApplyStyle();
    partOwner = owner;
    // The head counts as one image, so a chain of 4 creates 3 followers, with image k in slot k -
    // 1.
    if (isHead != 0 && chainCount > 1) {
        for (std::uint32_t k = 1; k < chainCount; ++k) {
            ObjSpawnInfo spawn;
            spawn.variant = static_cast<std::int32_t>(k);
            auto* f = dynamic_cast<et000a*>(ObjManager::Create(kId, &spawn, -1));
            followers[k - 1].Set(f);
            if (f == nullptr)
                continue;
            // Must come before Setup: Init makes each new image a head, and as a head it would
            // create a chain of its own.
            f->isHead = 0;
            f->Setup(source, wmb, wmbSize, wtb, wtbSize, owner, count);
        }
    }
    return 1;
}

// The head is image 1 and followers are 2 and up. With count 4, step 2, minimum 0.2 and scale 1,
// the alphas are 0.8, 0.6, 0.4 and 0.2 and the delays 2, 4, 6 and 8.
void et000a::SetTrail(int count, int step, float minimum, float scale)
{
    activeCount = count > 0 ? static_cast<std::uint32_t>(count) : 0u;
    visible = count != 0 ? 1 : 0;
    delay = step;
    // No images: no alpha (the formula divides by the count).
    const float e = count > 0 ? 1.0f - 1.0f / static_cast<float>(count) : 1.0f;
    alpha = count > 0 ? scale * (e + (1.0f - e) * minimum) : 0.0f;
    for (int k = 2; k <= static_cast<int>(chainCount); ++k) {
        et000a* f = Follower(k - 2);
        if (f == nullptr)
            continue;
        // A value of -1 hides the images beyond count; they stay alive for a later, longer trail.
        if (k > count) {
            ObjCommandQueue::Push(f, kCommandTrail, -1);
            continue;
        }
        const float h = 1.0f - static_cast<float>(k) / static_cast<float>(count);
        ObjCommandQueue::Push(f, kCommandTrail, k * step);
        // Commands carry an integer, so the float travels as its bit pattern and ApplyCommand
        // turns it back.
        ObjCommandQueue::Push(f, kCommandAlpha, std::bit_cast<std::int32_t>(scale * (h + (1.0f - h) * minimum)));
    }
}

int et000a::SetupFade(cGameObj* source, const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize,
                      std::uint32_t owner, float duration)
{
    holder.Set(source);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        Retire();
        holder.Set(nullptr);
        return 0;
    }
    // The pose is copied only here; the fading branch of Update never refreshes it, so the image
    // stays where the player was.
    if (const cPlayerView* player = MainPlayerView())
        player->CopyPoseHistory(this, delay);
    SetMeshFlag4(0);
    SetMeshWord84(99999);
    SetMeshFlag40(0);
    partOwner = owner;
    fadeDuration = duration;
    fading = 1;
    fadeCount = 0.0f;
    return 1;
}

void et000a::ShowOwnPart(int part)
{
    if (partOwner == kPlayerOwner) {
        HideAllMeshes();
        // Parts 1 and 2 map crosswise to meshes 2 and 1, and any other part shows mesh 0. For
        // other owners, parts 1 and 2 hide the whole model.
        ShowMesh(part == 1 ? 2 : part == 2 ? 1 : 0);
    } else if (part == 1 || part == 2) {
        HideAllMeshes();
    } else {
        ShowAllMeshes();
    }
}

void et000a::ShowPart(int part)
{
    ShowOwnPart(part);
    // Followers carry the same chainCount as the head, so this test, not the count, marks who
    // passes the command on.
    if (isHead == 0)
        return;
    for (int n = 0; n + 1 < static_cast<int>(chainCount); ++n)
        if (et000a* f = Follower(n))
            ObjCommandQueue::Push(f, kCommandShowPart, part);
}

void et000a::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    auto& image = static_cast<et000a&>(target);
    switch (command.command) {
    case kCommandTrail:
        image.visible = command.value >= 0 ? 1 : 0;
        // The hide value leaves the old delay untouched.
        if (command.value >= 0)
            image.delay = command.value;
        break;
    case kCommandAlpha: image.alpha = std::bit_cast<float>(command.value); break;
    case kCommandShowPart: image.ShowOwnPart(command.value); break;
    default: break;
    }
}

void et000a::Update()
{
    if (fading != 0) {
        fadeCount += 1.0f;
        // With a duration of 20 the tenth call gives 0.5 and the twentieth retires the image. A
        // duration of 0 avoids the division and retires on the first call. The clamp holds the
        // early frames at the ceiling.
        const float a = fadeDuration > 0.0f ? 1.0f - fadeCount / fadeDuration : 0.0f;
        SetColor(0.2f, 0.2f, 1.0f, std::clamp(a, 0.0f, kFadeCeiling));
        if (fadeCount >= fadeDuration)
            Retire();
        return;
    }
    // Drained before visibility is read, so a queued show or hide counts in this same call.
    ObjCommandQueue::Drain(*this, ApplyCommand, nullptr);
    if (visible != 0)
        Activate();
    else
        Deactivate();
    if (!GameFlags::Test(2, kImageHideBits) && visible != 0 && Holder() != nullptr) {
        if (StyleWord() != styleSeen) {
            styleSeen = StyleWord();
            ApplyStyle();
        }
        if (const cPlayerView* player = MainPlayerView())
            player->CopyPoseHistory(this, delay);
        SetColor(0.2f, 0.2f, 0.8f, alpha);
        if (alpha > 0.0f)
            return;
    }
    // Reached when the image is hidden, has no holder, has no alpha left or a hide bit is set; it
    // undoes the Activate above.
    Deactivate();
}
