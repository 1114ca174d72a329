#include "model/MotPose.h"

#include "model/cModel.h"
#include "model/cMotion.h"

namespace MotPose {

namespace {

bool Remembers(const MotPeekMemo* memo, const MotKeyCursor* slot, std::int32_t frame)
{
    return memo != nullptr && memo->used != 0 && memo->frame == frame && memo->from.key == slot->key &&
           memo->from.frame == slot->frame;
}

} // namespace

// The rotation group at the record (moved three on): the angles at t at
// whole frames, else the floor frame (sequential) and the ceiling frame
// (look-ahead) of each channel; mirrored, y and z negated.
RotationPair EvalRotationPair(const MotFile& motion, int* record, const MotCursors& cursors, float t,
                              std::int32_t f, std::int32_t c, float fraction, bool mirror)
{
    RotationPair p{};
    p.fractional = fraction != 0.0f;
    float* a[3] = {&p.a.x, &p.a.y, &p.a.z};
    float* b[3] = {&p.b.x, &p.b.y, &p.b.z};
    for (int k = 0; k < 3; ++k, ++*record) {
        MotKeyCursor* slot = cursors.Slot(*record);
        MotSegmentMemo* segment = cursors.Segment(*record);
        if (!p.fractional) {
            *a[k] = MotEvalSplitMemo(motion, *record, slot, segment, t, f, c, 0);
            *b[k] = *a[k];
            continue;
        }
        // Stepping by less than a frame, the floor frame is often the last
        // update's ceiling, and the ceiling its ceiling again.
        MotPeekMemo* memo = cursors.Memo(*record);
        if (Remembers(memo, slot, f)) {
            *a[k] = memo->value;
            *slot = memo->to;
        } else {
            *a[k] = MotEvalSplitMemo(motion, *record, slot, segment, static_cast<float>(f), f, f, 0);
        }
        if (memo == nullptr) {
            *b[k] = MotPeekSplit(motion, *record, slot, static_cast<float>(c), c, c, 0);
        } else if (Remembers(memo, slot, c)) {
            *b[k] = memo->value;
        } else {
            // The evaluation on a copy of the cursor gives the look-ahead's
            // value and the cursor an evaluation at c would leave.
            MotKeyCursor to = *slot;
            *b[k] = MotEvalSplitMemo(motion, *record, &to, segment, static_cast<float>(c), c, c, 0);
            *memo = {1, c, *slot, to, *b[k]};
        }
    }
    if (mirror) {
        p.a.y = -p.a.y;
        p.a.z = -p.a.z;
        p.b.y = -p.b.y;
        p.b.z = -p.b.z;
    }
    return p;
}


cModelNode* MirrorTarget(cModel* model, cModelNode* node, int index)
{
    const int partner = model->GetWmbReader().GetMirrorPartner(index);
    return partner >= 0 && model->HasBone(partner) ? model->GetBone(partner) : node;
}

int MarkAnimated(cModelNode* node, const MotFile& motion, int record, int bone, bool keep)
{
    if ((node->flags & cMotion::kNodeWantsAnimated) == 0)
        return 0;
    const std::uint8_t* r = motion.Record(record);
    if (r != nullptr && MotCurveBone(r) == bone && MotCurveChannel(r) >= 0 &&
        MotCurveChannel(r) < MotLayout::kChannelLimit) {
        node->flags |= cMotion::kNodeAnimated;
        return 1;
    }
    if (!keep)
        node->flags &= ~cMotion::kNodeAnimated;
    return 0;
}

} // namespace MotPose
