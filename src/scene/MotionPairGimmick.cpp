/*
 * Plays two motions as a reversible pair. A request arrives as an action mode; Update turns it
 * into a start, advances the motion in kPlaying and returns to kIdle at its end. PreUpdate looks
 * at the same motion to switch a collision group. motionState links the two, since it names the
 * motion and also indexes the switches.
 */
#include "scene/MotionPairGimmick.h"

#include "esp/EspCallEffect.h"
#include "hit/ColGroupSets.h"

namespace {

constexpr float kNoBlend = 0.0f;
constexpr float kPlaySpeed = 1.0f;
constexpr std::uint32_t kNoFlags = 0;
constexpr int kNoCameraSet = 0;
// Bit 0 of the motion player's hold word keeps it at its frame.
constexpr std::int32_t kHeld = 0x1;
// The mode the child opens in when this gimmick opens through it.
constexpr std::uint32_t kChildOpenMode = 2;

// A missing member gives an empty MotFile, which Init tests to report failure.
MotFile PackMotion(const cDatPack& pack, int n)
{
    void* data = pack.FindByExt("mot", n);
    return data != nullptr ? MotFile::Make(data, pack.SizeByExt("mot", n)) : MotFile{};
}

} // namespace

int MotionPairGimmick::Init()
{
    if (cObjMot::Init() == 0 || CreateChild() == 0)
        return 0;
    motionA = PackMotion(ownPack, 0);
    motionB = PackMotion(ownPack, 1);
    if (!motionA || !motionB)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeScaleChannel);
    // Starting on the last frame makes the object rest at B's end, so a first PlayA mirrors to
    // frame 0 when both motions have the same length.
    motion.Play(motionB, kNoBlend, static_cast<float>(motionB.FrameCount()), kPlaySpeed, kNoFlags, kNoCameraSet);
    speedSource = &timeScale;
    speed = 1.0f;
    done = 1;
    motionState = kStateB;
    SetAction(kIdle, 0, 0, 0);
    UpdateMatrices();
    return 1;
}

void MotionPairGimmick::Start(const MotFile& next, std::int32_t state)
{
    // With 40 frames each, a motion stopped at frame 30 is answered from 40 - 30 = 10. The mirror
    // relies on both motions having equal lengths.
    const float start = (motion.GetHoldFlags() & kHeld) != 0
                            ? 0.0f
                            : static_cast<float>(next.FrameCount()) - motion.GetFrame();
    motion.Play(next, kNoBlend, start, kPlaySpeed, kNoFlags, kNoCameraSet);
    motionState = state;
    done = 0;
    SetAction(kPlaying, 0, 0, 0);
}

void MotionPairGimmick::PlayA()
{
    Start(motionA, kStateA);
}

void MotionPairGimmick::PlayB()
{
    Start(motionB, kStateB);
}

float MotionPairGimmick::PlayedFraction() const
{
    const int frames = motion.GetMotion().FrameCount();
    return frames > 0 ? motion.GetFrame() / static_cast<float>(frames) : 0.0f;
}

void MotionPairGimmick::PreUpdate()
{
    // kStateChildOpen (2) would index past the two switches, so the range test must stay ahead of
    // the lookup.
    if ((motion.GetHoldFlags() & kHeld) != 0 || motionState < kStateA || motionState > kStateB)
        return;
    const cCollisionSwitch& s = switches[motionState];
    // A fraction of 0 switches as soon as the motion runs.
    if (s.mode == kSwitchNone || PlayedFraction() < s.fraction)
        return;
    const int room = ColGroupSets::EffectiveRoom(s.group);
    if (s.mode == kSwitchOn)
        ColGroupSets::SetRoomGroupBit(room, s.parameter);
    else if (s.mode == kSwitchOff)
        ColGroupSets::ClearRoomGroupBit(room, s.parameter);
}

void MotionPairGimmick::Update()
{
    switch (mode) {
    case kStartA:
        PlayA();
        break;
    case kStartB:
        PlayB();
        break;
    case kChildOpen:
        // Jumps straight to A's last frame, since the child shows the opening; the object goes
        // idle without passing through kPlaying.
        motion.Play(motionA, kNoBlend, static_cast<float>(motionA.FrameCount()), kPlaySpeed, kNoFlags,
                    kNoCameraSet);
        Deactivate();
        motionState = kStateChildOpen;
        if (child != nullptr)
            child->SetAction(kChildOpenMode, 0, 0, 0);
        SetAction(kIdle, 0, 0, 0);
        break;
    case kPlaying:
        // Set anew on each update so that a changing time scale is followed; without a source the
        // factor is 1.
        motion.SetSpeed((speedSource != nullptr ? *speedSource : 1.0f) * speed);
        if (motion.Update() != 0) {
            done = 1;
            SetAction(kIdle, 0, 0, 0);
        }
        break;
    default:
        break;
    }
    // Runs in idle modes too, so the matrices follow an object that is moved while at rest.
    UpdateMatrices();
}

void MotionPairGimmick::Release()
{
    effect.KillAll(1);
    cGameObj::Release();
}
