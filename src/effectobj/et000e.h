#pragma once
// The body block (et000e): an unseen model with one upright-capsule body
// volume that a player-side character and several gimmicks place. It starts
// not pushable; EnablePush makes other bodies push against it.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cObjHit;

class et000e : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000e;
    static constexpr std::uint32_t kFlagPushable = 0x2;

    // The core pack's et0001 model (0 without it), inactive, not pushable.
    int Init() override;
    void PreUpdate() override {}
    // The place and the push its maker queued (PropCommands' pose and
    // kPushable), taken as it starts.
    void Update() override;
    // Follows its attachment and updates the matrices unless objects stand.
    void PostUpdate() override;

    // The body at the point: radius, height and bone, the volume's flags,
    // then its weight.
    void SetBody(const D3DXVECTOR4& point, int bone, float radius, float height, float weight, std::uint32_t flags);
    void SetPosition(const D3DXVECTOR4& point) { Position() = point; }
    void EnablePush() { flags.fetch_or(kFlagPushable); }
    // The same under the gimmicks' names: the body (a sphere with height 0,
    // on the root with bone -1) and object flag 2.
    void SetCapsule(const D3DXVECTOR4& offset, int bone, float radius, float height, float weight,
                    std::uint32_t volumeFlags)
    {
        SetBody(offset, bone, radius, height, weight, volumeFlags);
    }
    void Mark() { EnablePush(); }
    void DisablePush() { flags.fetch_and(~kFlagPushable); }
    int IsPushable() const { return (flags.load() & kFlagPushable) != 0 ? 1 : 0; }

    cObjHit* BodyVolume() const { return bodyVolume; }

private:
    cObjHit* bodyVolume = nullptr;
};

// The object as a body block, or null.
et000e* AsEt000e(cObj* object);
