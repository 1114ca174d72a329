/*
 * Drives up to a fixed number of cameras from the lanes of an event's cut set. Binding captures
 * the game camera, then gives each lane a view and puts that view's camera under event control.
 * Every frame each view samples its lane at the clock's playhead, attaches and blends the result
 * and writes it to the camera, once in the update and again in the late update. Suspending or
 * ending hands the cameras back and drops the view count to zero, which makes the per-frame calls
 * do nothing until the views are bound again.
 */
#include "event/units/CameraUnit.h"

#include "camera/CameraManager.h"
#include "camera/CameraVector.h"
#include "camera/cCamera.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <cmath>

using namespace CameraVector;

namespace {

// Each constant is the first index of a pair in an entry's actor list; both values of the pair go
// to FindActor.
constexpr int kEyeActor = 0, kTargetActor = 2, kPivotActor = 4, kAttachActor = 6;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// Lanes other than 0 and 1 get no camera; such a view still samples, but Apply returns early for
// it.
cCamera* CameraOfLane(int lane)
{
    if (lane == 0)
        return &CameraManager::MainCamera();
    return lane == 1 ? &CameraManager::SecondCamera() : nullptr;
}

// The up axis turned by the root transform (and moved by its translation, as
// the cameras take an object's up); (0, 1, 0) without one.
D3DXVECTOR3 RootUp(const EventSettings* settings)
{
    if (settings == nullptr || settings->HasRootTransform() == 0)
        return kUp;
    return TransformPoint(kUp, settings->RootTransform());
}

void AddPosition(D3DXVECTOR4* point, cGameObj* object)
{
    if (object != nullptr)
        AddXyz(point, object->Position());
}

} // namespace

// ---- CameraView ----

void CameraView::Bind(Module* owner, int viewLane)
{
    module = owner;
    lane = viewLane;
    reserved = 0;
    // Binding clears the offset, so one set before a suspension has to be set again after the
    // resume.
    offset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    camera = CameraOfLane(viewLane);
    if (camera != nullptr)
        camera->SetControlMode(cCamera::kModeFreePlacement);
}

// Wraps the frame of a looping cut: with a length of 60, frame 130 gives 130 - 2 * 60 = 10. A
// length of zero or less would make the division meaningless, so the frame is then returned as it
// is.
float CameraView::PlayheadFrame(const CameraCutSet& set, int cut) const
{
    const EnvUnit& env = module->Env();
    const float frame = env.GetFrame();
    if (env.TestCutFlag(cut, EnvCut::kLoop) == 0)
        return frame;
    const float length = set.GetLength(lane, cut);
    return length > 0.0f ? frame - std::floor(frame / length) * length : frame;
}

// A found attach actor takes precedence over the follow actors: if it lacks the bone, the state
// stays unmoved and the follow actors aren't tried. The bone moves and turns both points, while a
// follow actor adds only its position to its own point.
void CameraView::Attach(EventCameraState* state, const CameraEntry& entry) const
{
    if (!entry)
        return;
    if (cGameObj* holder = module->FindActor(entry.actors[kAttachActor], entry.actors[kAttachActor + 1])) {
        const cModelNode* bone = holder->GetBone(entry.bone);
        if (bone == nullptr)
            return;
        const D3DXMATRIX& m = bone->world;
        // The w components are carried over unchanged; only xyz goes through the bone matrix.
        state->eye = Point(TransformPoint(Xyz(state->eye), m), state->eye.w);
        state->target = Point(TransformPoint(Xyz(state->target), m), state->target.w);
        // The bone's twist about the view axis.
        const D3DXVECTOR3 d = Xyz(state->target) - Xyz(state->eye);
        // The angles come from the points already moved by the bone, because the twist is measured
        // about the final view direction, with -Z as forward.
        const float yaw = std::atan2(-d.x, -d.z);
        const float pitch = std::atan2(d.y, LengthXZ(d));
        D3DXMATRIX unYaw, unPitch;
        D3DXMatrixRotationY(&unYaw, -yaw);
        D3DXMatrixRotationX(&unPitch, -pitch);
        // Takes the bone's up axis and undoes the view's yaw, then its pitch, so that only the
        // twist is left in x and y. An untwisted up of (0, 1, 0) adds no roll; (-1, 0, 0) adds a
        // quarter turn.
        const D3DXVECTOR3 u = TransformDirection(TransformDirection(Normalised(TransformDirection(kUp, m)), unYaw),
                                                 unPitch);
        state->roll = WrapAngle(state->roll + std::atan2(-u.x, u.y));
        return;
    }
    AddPosition(&state->eye, module->FindActor(entry.actors[kEyeActor], entry.actors[kEyeActor + 1]));
    AddPosition(&state->target, module->FindActor(entry.actors[kTargetActor], entry.actors[kTargetActor + 1]));
}

// An id of 0 gives a zero vector, the camera actor gives the root's up, and another actor gives
// its own up axis. An actor that can't be found falls back to world up.
D3DXVECTOR3 CameraView::PivotOf(const CameraEntry& entry) const
{
    const int id = entry.actors[kPivotActor];
    if (id == 0)
        return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    if (id == EventLayout::kCameraActor)
        return RootUp(module->GetSettings());
    cGameObj* actor = module->FindActor(id, entry.actors[kPivotActor + 1]);
    if (actor == nullptr)
        return kUp;
    const D3DXVECTOR3 up = Normalised(TransformDirection(kUp, actor->RotationMatrix()));
    // A degenerate rotation turns up into nothing: the axis stays up.
    return Dot(up, up) > 0.0f ? up : kUp;
}

// CameraView::SampleBlended. In: the clock's playhead, the lane's entries.
// Out: the state of the playhead; during the entry's blend (its length, or
// the cut's when 0, frames from the cut's start) mixed from the previous
// cut's last frame by the entry's ease curve.
void CameraView::SampleBlended(EventCameraState* out) const
{
    const CameraCutSet* set = module->GetCutSet();
    // Without a cut set the state is the default one, and the callers still apply it.
    if (set == nullptr) {
        *out = EventCameraState{};
        return;
    }
    const int cut = module->Env().GetCut();
    const float t = PlayheadFrame(*set, cut);
    set->Sample(out, lane, cut, 0, t);
    // A copy: the previous cut's sample below may decode other keys.
    const CameraEntry entry = set->GetEntry(lane, cut, 0);
    Attach(out, entry);
    if (!entry || entry.blendType == 0)
        return;
    const float blendLength = entry.blendLength != 0 ? static_cast<float>(entry.blendLength) : set->GetLength(lane, cut);
    // Counts from 1, so the first frame already moves off the old shot. With a blend length of 10,
    // frame 0 has u = 1 and passes 0.1 to the ease, frame 8 passes 0.9, and frame 9 reaches 10 and
    // shows the new cut unmixed.
    const float u = t + 1.0f;
    if (!(u < blendLength))
        return;
    EventCameraState previous;
    set->SampleEnd(&previous, lane, cut);
    // The old shot is attached by its own cut's entry, so it follows its actors as they stand now.
    // Cut 0 has no entry before it, so its starting state isn't attached to anything.
    if (cut >= 1)
        Attach(&previous, set->GetEntry(lane, cut - 1, 0));
    const float w = Ease(u / blendLength, entry.easeType, static_cast<float>(entry.easeParam));
    // A blend type other than 1 to 3 keeps the plain sample.
    switch (entry.blendType) {
    case 1:
        MixCameraState(out, previous, *out, w);
        break;
    case 2:
        PivotMixEye(out, previous, *out, PivotOf(entry), w);
        break;
    case 3:
        PivotMixTarget(out, previous, *out, PivotOf(entry), w);
        break;
    default:
        break;
    }
}

// Writes one state to the camera, with the view's offset added to eye and target alike so that the
// view direction is unchanged.
void CameraView::Apply(const EventCameraState& state) const
{
    if (camera == nullptr)
        return;
    const D3DXVECTOR4 eye = state.eye + offset;
    const D3DXVECTOR4 target = state.target + offset;
    D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 1.0f);
    float roll = state.roll;
    const EventSettings* settings = module->GetSettings();
    if (settings != nullptr && settings->HasRootTransform() != 0) {
        camera->eventSpace = settings->RootTransform();
        camera->eventSpaceInv = settings->RootInverse();
        up = Point(RootUp(settings));
        // With a root transform the tilt comes from the up vector, and the sampled roll is
        // dropped.
        roll = 0.0f;
    }
    camera->SetLookAt(eye, target, up);
    camera->AttachToBone(0, nullptr);
    camera->SetRoll(D3DXVECTOR4(0.0f, 0.0f, roll, 0.0f));
    camera->storedFovy = state.fov;
    camera->SetFov(state.fov);
    camera->SyncAndHold(1);
}

void CameraView::Update()
{
    EventCameraState state;
    SampleBlended(&state);
    Apply(state);
    EnvUnit& env = module->Env();
    static constexpr std::uint32_t kScales[3] = {EventCameraState::kScale1, EventCameraState::kScale2,
                                                 EventCameraState::kScale3};
    // Scale i goes to clock target i + 1, and only when its flag is set, so an unflagged value
    // leaves that target alone.
    for (int i = 0; i < 3; ++i)
        if ((state.flags & kScales[i]) != 0)
            env.SetTimeScaleTarget(i + 1, state.scale[i]);
}

// Samples everything afresh, so actors and bones that have moved since Update are followed where
// they are now. The time scales aren't passed on a second time.
void CameraView::LateUpdate()
{
    EventCameraState state;
    SampleBlended(&state);
    Apply(state);
}

// ---- CameraUnit ----

bool CameraUnit::IsOff() const
{
    const ConfigUnit& config = module_->Config();
    if (config.TestFlag(ConfigUnit::kCameraOff) != 0)
        return true;
    // In a background Module the cameras run only when the configuration allows it by flag.
    return config.TestFlag(ConfigUnit::kCameraInBackground) == 0 && module_->Env().IsBackground() != 0;
}

void CameraUnit::BindViews()
{
    CameraCutSet* set = module_->GetCutSetForCamera();
    if (set == nullptr) {
        viewCount_ = 0;
        return;
    }
    // The capture comes before the views are bound, since binding changes the control mode of the
    // cameras.
    set->CaptureGameCamera();
    // The views sit in a fixed array, so the lane count is held between 0 and its size.
    viewCount_ = static_cast<std::uint32_t>(std::clamp(set->GetLaneCount(), 0, kViews));
    for (std::uint32_t i = 0; i < viewCount_; ++i)
        views_[i].Bind(module_, static_cast<int>(i));
}

void CameraUnit::Setup()
{
    NameUnit();
    viewCount_ = 0;
    raised_ = 0;
}

void CameraUnit::Start()
{
    NameUnit();
    if (IsOff())
        return;
    BindViews();
    if (viewCount_ > 1) {
        raised_ = module_->Config().TestFlag(ConfigUnit::kTwoViewsAlt) != 0 ? kTwoViewsAlt : kTwoViews;
        GameFlags::SetBits(kViewFlagWord, raised_);
    }
}

void CameraUnit::Update()
{
    NameUnit();
    if (IsOff())
        return;
    for (std::uint32_t i = 0; i < viewCount_; ++i)
        views_[i].Update();
}

void CameraUnit::LateUpdate()
{
    NameUnit();
    if (IsOff())
        return;
    for (std::uint32_t i = 0; i < viewCount_; ++i)
        views_[i].LateUpdate();
}

// With the cameras-kept flag no camera is touched, but the views are dropped all the same.
void CameraUnit::GiveBack()
{
    const bool kept = module_->Config().TestFlag(ConfigUnit::kCamerasKept) != 0;
    for (std::uint32_t i = 0; i < viewCount_ && !kept; ++i) {
        cCamera* camera = views_[i].camera;
        if (camera == nullptr)
            continue;
        // The current camera takes over the view's placement before the mode changes, so following
        // starts from the event's last shot.
        if (cCameraBase* current = CameraManager::GetCurrentCamera()) {
            current->SyncFromView();
            current->SyncAnglesFromView();
        }
        camera->SetControlMode(cCamera::kModeFollow);
    }
    viewCount_ = 0;
}

void CameraUnit::Suspend()
{
    NameUnit();
    // Tests the flags directly and not through IsOff, whose answer also depends on whether the
    // Module is in the background at that moment. Either flag is enough to return: a unit that is
    // off holds no cameras, and one allowed in the background keeps them.
    if (module_->Config().TestFlag(ConfigUnit::kCameraOff | ConfigUnit::kCameraInBackground) != 0)
        return;
    GiveBack();
}

void CameraUnit::Resume()
{
    NameUnit();
    if (module_->Config().TestFlag(ConfigUnit::kCameraOff | ConfigUnit::kCameraInBackground) != 0)
        return;
    BindViews();
}

void CameraUnit::End()
{
    NameUnit();
    // The bit this unit raised goes even when a suspension left the Module in
    // the background.
    if (raised_ != 0)
        GameFlags::ClearBits(kViewFlagWord, kTwoViews | kTwoViewsAlt);
    // Zero again, so a further End leaves the flag word alone.
    raised_ = 0;
    if (IsOff())
        return;
    GiveBack();
}

void CameraUnit::SetViewOffset(const D3DXVECTOR4& offset)
{
    // Reaches only the views bound at the time of the call.
    for (std::uint32_t i = 0; i < viewCount_; ++i)
        views_[i].offset = offset;
}

int CameraUnit::IsAtVeryStart() const
{
    const EnvUnit& env = module_->Env();
    return env.IsBackground() == 0 && env.IsSoftEvent() == 0 && env.GetCut() == 0 && env.GetFrame() == 0.0f ? 1 : 0;
}

int CameraUnit::IsRecordDue(const EventRecord& record, int mode) const
{
    return module_->Env().IsRecordDue(record, mode);
}

void CameraUnit::GetView0State(EventCameraState* out) const
{
    *out = EventCameraState{};
    const CameraCutSet* set = module_->GetCutSet();
    if (set == nullptr)
        return;
    const CameraView& view = views_[0];
    const int cut = module_->Env().GetCut();
    set->Sample(out, 0, cut, 0, module_->Env().GetFrame());
    // A view that was never bound has no Module, and Attach needs one to find actors.
    if (view.module != nullptr)
        view.Attach(out, set->GetEntry(0, cut, 0));
    out->eye = out->eye + view.offset;
    out->target = out->target + view.offset;
}
