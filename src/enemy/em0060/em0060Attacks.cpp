// The em0060's attack volumes: the five of its motion sequence's windows
// (rebuilt every frame, types 334-336), the body sphere some actions set,
// and the head's aim at the player.

#include "enemy/em0060.h"

#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"

namespace em0060Attacks {

// Window kind 1 strikes with 335, 2 with 336, any other with 334.
constexpr AttackKindRow kKindRows[] = {{334, false}, {335, false}, {336, false}};
constexpr AttackTypeTable kKinds{kKindRows};
constexpr int kFilter = 1;
constexpr float kExtra = 120.0f;
constexpr float kBodyPause = 10.0f;

} // namespace em0060Attacks

namespace at = em0060Attacks;

cAtHit& em0060::seqAttack(int n) const
{
    return *attacks_[n];
}

cAtHit& em0060::bodyAttack() const
{
    return *attacks_[kSeqVolumes];
}

void em0060::BuildSeqAttacks()
{
    const cSeqAttackFrame frame{at::kFilter, launchTimer > 0.0f ? 0.0f : at::kExtra, -1, timedStateActive != 0,
                                false};
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, at::kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttack(i); });
}

int em0060::AnyAttackHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttack(i).hit.load() != 0)
            return 1;
    return 0;
}

void em0060::SetBodyAttack(float radius, int power, int type)
{
    if (attackBPause > 0.0f)
        return;
    cAtHit& v = bodyAttack();
    if (v.hit.load() != 0) {
        attackBPause = at::kBodyPause;
        v.hit.store(0);
        return;
    }
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetTypePower(type, power, 0.0f);
    v.SetSphere(at::kFilter, &hitOwner, centre, radius);
}

void em0060::LookAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* head = gPlayer->GetBone(5)) {
        lookAtActive = 1;
        lookAtTarget = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f);
    }
}
