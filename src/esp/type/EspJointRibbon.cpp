/*
 * Rewrites the ribbon's points from the parent's bone matrices at each update, so the history
 * array holds the present pose and not a path through time. Start refuses a particle without a
 * parent or with a detach frame, then works out which bones are used. Update puts one local offset
 * through those bones, and the drawing is inherited.
 */
#include "esp/type/EspJointRibbon.h"

#include "esp/type/EspStripMath.h"

#include "obj/cObj.h"

namespace {

using EspStrip::Xyz;

} // namespace

int EspJointRibbon::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    cObj* owner = Parent();
    if (parentMatrix == nullptr || owner == nullptr) {
        Report("esp29は親に乗せないと動作しません");
        return 0;
    }
    if (entry.S16(Ef2::kEntryDetachFrame) != -1) {
        Report("esp29は親から切り離すことはできません");
        return 0;
    }
    // Word 8 picks the two-bone mode and word 0 gives a joint count; the two may not be set
    // together.
    if (HasWords()) {
        if (Word(8) != 0 && Word(0) != 0) {
            Report("２間接をつなぐモードなのに、間接数が多すぎます。");
            return 0;
        }
        secondBone = Word(8);
        if (Word(0) < 0) {
            Report("間接数にマイナスの値は指定出来ません。");
            return 0;
        }
    }
    // Has to come before the span, which is taken from pointCount.
    if (SetUpHistory() == 0)
        return 0;
    // In this mode a missing bone is reported but does not stop the start, as Update then leaves
    // the points alone.
    if (secondBone != 0) {
        if (owner->GetBone(partNo) == nullptr)
            Report("接続元の関節番号[%d]が存在しません。", partNo);
        if (owner->GetBone(secondBone) == nullptr)
            Report("接続先の関節番号[%d]が存在しません。", secondBone);
    } else {
        // With 8 points the span is 5: bones partNo to partNo + 5 take six points and two are
        // spare.
        span = static_cast<std::int32_t>(pointCount) - 3;
        const int first = partNo, last = partNo + span;
        if (last >= owner->GetBoneCount()) {
            Report("乗る関節番号[%d-%d]が、親の最大パーツ数[%d]を超えています。", first, last, owner->GetBoneCount());
            return 0;
        }
        for (int i = 0; i <= span; ++i) {
            if (owner->GetBone(first + i) == nullptr) {
                Report("関節番号[%d-%d]の間の[%d]が存在しません。", first, last, i);
                return 0;
            }
        }
    }
    flagsC |= kC28NoRadius;
    return 1;
}

bool EspJointRibbon::OnBone(int bone, const D3DXVECTOR3& o, D3DXVECTOR3* out) const
{
    cObj* owner = Parent();
    const cModelNode* node = owner != nullptr ? owner->GetBone(bone) : nullptr;
    if (node == nullptr)
        return false;
    D3DXVec3TransformCoord(out, &o, &node->world);
    return true;
}

void EspJointRibbon::Update()
{
    EspParticle::Update();
    if (history == nullptr)
        return;
    const D3DXVECTOR3 o = Xyz(wobble) + Xyz(position);
    if (secondBone != 0) {
        // A bone that is missing leaves the ribbon where it was.
        D3DXVECTOR3 a, b;
        if (!OnBone(partNo, o, &a) || !OnBone(secondBone, o, &b))
            return;
        history[0] = a;
        // All the later points share the far bone's place, so just the first segment has length.
        for (std::uint32_t i = 1; i < pointCount; ++i)
            history[i] = b;
        SpanBounds(a, b);
        return;
    }
    for (std::int32_t i = 0; i <= span; ++i)
        if (!OnBone(partNo + i, o, &history[i]))
            return;
    // The spare points repeat the last bone and add no length to the tail.
    for (std::uint32_t i = static_cast<std::uint32_t>(span) + 1; i < pointCount; ++i)
        history[i] = history[span];
    SpanBounds(history[0], history[span]);
}
