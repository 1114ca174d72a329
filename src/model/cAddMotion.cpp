/*
 * Layers a second motion over the pose already in the nodes by adding, for each curve, its value
 * at the current frame less its value at frame 0. Play sets the motion, frame, speed and flags;
 * Update then splits the frame, walks the nodes through Apply or ApplyMirror and steps the frame
 * with Advance. Because the walk adds to the channels, the base pose has to be written afresh
 * before each Update, or the offsets pile up.
 */
#include "model/cAddMotion.h"

#include "model/MotPose.h"
#include "model/cModel.h"
#include "model/cMotion.h"

void cAddMotion::Init(cModel* owner)
{
    model_ = owner;
    mirrorTable = owner != nullptr ? owner->GetMirrorPartnerTable() : nullptr;
}

void cAddMotion::SplitFrame()
{
    const MotFrameSplit s = MotSplitFrame(frame_);
    frame_ = s.t;
    floorFrame = s.f;
    ceilFrame = s.c;
    fraction_ = s.t - static_cast<float>(s.f);
    isFractional = s.i;
}

int cAddMotion::Play(const MotFile& motion, float start, float speed, std::int32_t flags)
{
    motion_ = motion;
    frame_ = startFrame_ = start;
    speed_ = speed;
    addFlags = flags;
    SplitFrame();
    return isFractional;
}

int cAddMotion::Update()
{
    if (!motion_)
        return 1;
    SplitFrame();
    if ((addFlags & kAddMirror) != 0)
        ApplyMirror();
    else
        Apply();
    return Advance();
}

int cAddMotion::UpdateChannelFlag(cModelNode* node, int record, int bone) const
{
    return MotPose::MarkAnimated(node, motion_, record, bone, false);
}

void cAddMotion::ApplyWalk(bool mirror)
{
    if (model_ == nullptr || !motion_)
        return;
    // One record index serves the whole walk: MotSeekCurve moves it for the bone, and the channel
    // loop steps it past each curve it uses.
    int record = MotGetCurves(motion_);
    int index = 0;
    for (cModelNode* node = model_->Root().next; node != nullptr; node = node->next, ++index) {
        cModelNode* target = mirror ? MotPose::MirrorTarget(model_, node, index) : node;
        if ((target->flags & cMotion::kNodeNoMotion) != 0)
            continue;
        const int bone = node->boneId;
        MotSeekCurve(motion_, &record, bone, 0);
        UpdateChannelFlag(target, record, bone);
        float* channels[6] = {&target->translation.x, &target->translation.y, &target->translation.z,
                              &target->rotation.x,    &target->rotation.y,    &target->rotation.z};
        for (int ch = 0; ch < 6; ++ch) {
            if (!MotIsCurve(motion_, record, bone, ch))
                continue;
            const float d = MotEval(motion_, record, nullptr, frame_) - MotEval(motion_, record, nullptr, 0.0f);
            // Mirrored: translation x and rotation y and z turn the other way.
            const bool negate = mirror && (ch == 0 || ch == 4 || ch == 5);
            *channels[ch] += negate ? -d : d;
            ++record;
        }
    }
}

void cAddMotion::Apply()
{
    ApplyWalk(false);
}

void cAddMotion::ApplyMirror()
{
    // Without a partner table no offset is added, yet Update still advances the frame.
    if (mirrorTable == nullptr)
        return;
    ApplyWalk(true);
}

int cAddMotion::Advance()
{
    if ((addFlags & kAddHold) != 0)
        return 0;
    frame_ += speed_;
    const auto last = static_cast<float>(motion_.FrameCount() - 1);
    const bool forward = speed_ > 0.0f;
    if ((motion_.Flags() & MotLayout::kFlagLoop) != 0) {
        if ((forward && frame_ < last) || (!forward && frame_ >= 0.0f))
            return 0;
        // Wrapping keeps the overshoot: with 31 frames last is 30, so 30.5 becomes 0.5 going
        // forward and -0.5 becomes 29.5 going backward.
        frame_ += forward ? -last : last;
        return 1;
    }
    if ((forward && frame_ <= last) || (!forward && frame_ >= 0.0f))
        return 0;
    frame_ = forward ? last : 0.0f;
    return 1;
}
