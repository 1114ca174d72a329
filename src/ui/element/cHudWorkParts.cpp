// The part interface: each operation finds the part (the object of the
// element's group with that node number) and hands the request to the
// object or to the layout manager, whose lock it holds while it writes.

#include "ui/element/cHudWork.h"

#include "file/archive/ByteLoad.h"
#include "ui/element/HudId.h"
#include "ui/element/HudObjectEdit.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdCentred.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/IddFormat.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>

namespace {


// f on the object, or with withChildren on its subtree.
template <typename F>
void ForPart(cIdWorkBase* object, int withChildren, F f)
{
    // Takes no lock itself; the callers open their cHudObjectEdit first, and it covers the whole
    // walk.
    if (withChildren == 0) {
        f(object);
        return;
    }
    // WalkTree takes a plain function and a data pointer, so the capturing f travels as its
    // address and the captureless lambda calls it. The address is good only until ForPart returns.
    IdWorkManager::WalkTree(
        object, [](cIdWorkBase* o, void* data) { (*static_cast<F*>(data))(o); }, &f);
}

// Channels of HudTrackBits, in bit order.
struct cTrackChannel {
    // The bit is tested against the caller's track set; the channel is the index that the object's
    // own methods take.
    std::uint32_t bit;
    int channel;
};
constexpr cTrackChannel kTrackChannels[] = {
    {HudTrackBits::kCell, cIdWorkBase::kCellA},         {HudTrackBits::kMaskCell, cIdWorkBase::kCellB},
    {HudTrackBits::kPosition, cIdWorkBase::kPosition},   {HudTrackBits::kRotationX, cIdWorkBase::kRotationX},
    {HudTrackBits::kRotationY, cIdWorkBase::kRotationY}, {HudTrackBits::kRotationZ, cIdWorkBase::kRotationZ},
    {HudTrackBits::kScale, cIdWorkBase::kScale},         {HudTrackBits::kColour, cIdWorkBase::kColour},
    {HudTrackBits::kAlpha, cIdWorkBase::kAlpha},
};

float ChannelClock(const cIdWorkBase& o, int channel)
{
    switch (channel) {
    case cIdWorkBase::kCellA:
    case cIdWorkBase::kCellB:
        // The two cell channel numbers serve directly as indices into cellChannels.
        return o.cellChannels[channel].clock;
    case cIdWorkBase::kPosition:
        return o.positionClock;
    case cIdWorkBase::kScale:
        return o.scaleClock;
    case cIdWorkBase::kColour:
        return o.colourClock;
    case cIdWorkBase::kAlpha:
        return o.alphaClock;
    default:
        // Reached by the rotation channels, which must be numbered in a row from kRotationX for
        // the subtraction to give 0, 1 or 2. A new channel needs a case of its own above.
        return o.rotationClocks[channel - cIdWorkBase::kRotationX];
    }
}

std::uint32_t OwnTrackMask(std::uint32_t tracks)
{
    return tracks == 0 ? 0u : HudTrackBits::ToTrackMask(tracks);
}

} // namespace

// Translates the interface's track bits into the object's mask. The two cell bits have no
// counterpart here, so a set of those alone gives 0.
std::uint32_t HudTrackBits::ToTrackMask(std::uint32_t tracks)
{
    // kAll wins over whatever other bits are set and gives every bit but the topmost.
    if ((tracks & kAll) != 0)
        return 0x7FFFFFFFu;
    // Position and scale are copied as they are, which relies on both having the same value in the
    // two numberings. The rest are mapped one by one.
    std::uint32_t mask = tracks & (kPosition | kScale);
    if ((tracks & kRotationX) != 0)
        mask |= cIdWorkBase::kTrackRotationX;
    if ((tracks & kRotationY) != 0)
        mask |= cIdWorkBase::kTrackRotationY;
    if ((tracks & kRotationZ) != 0)
        mask |= cIdWorkBase::kTrackRotationZ;
    if ((tracks & kColour) != 0)
        mask |= cIdWorkBase::kTrackColour;
    if ((tracks & kAlpha) != 0)
        mask |= cIdWorkBase::kTrackAlpha;
    return mask;
}

// One shared object, so that the methods returning a pointer or reference have something lasting
// to give for a missing part.
const D3DXVECTOR4& cHudWork::ZeroVector()
{
    static const D3DXVECTOR4 zero{0, 0, 0, 0};
    return zero;
}

const D3DXVECTOR4& cHudWork::DefaultColor()
{
    static const D3DXVECTOR4 white{255, 255, 255, 255};
    return white;
}

// ---- lookup and visibility

// The scene frame's halves are joined before an element reads or writes
// its objects.
cIdWorkBase* cHudWork::GetPart(int part) const
{
    // A handle of -1 means that the element has no group, so there is nothing to wait for or to
    // search.
    if (groupHandle == -1)
        return nullptr;
    // Must come before the lookup, and since nearly every part method starts with GetPart, they
    // get the wait from here.
    IdWorkManager::AwaitStepped();
    return IdWorkManager::FindObject(groupHandle, part);
}

int cHudWork::HasPart(int part) const
{
    return GetPart(part) != nullptr ? 1 : 0;
}

int cHudWork::IsPartVisible(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->IsVisible() : 0;
}

// With withChildren the setting goes to the whole subtree, otherwise to the object alone. A
// missing part is ignored.
void cHudWork::SetPartVisible(int part, int visible, int withChildren)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartVisible");
        ForPart(o, withChildren, [visible](cIdWorkBase* x) { x->SetVisible(visible); });
    }
}

void cHudWork::SetAllVisible(int visible)
{
    // Group-wide methods do not go through GetPart, so they test the handle themselves before
    // calling the manager.
    if (groupHandle != -1)
        IdWorkManager::SetGroupHideBits(groupHandle, visible, 0, 1);
}

void cHudWork::SetPartHideInReducedHud(int part, int flag)
{
    if (cIdWorkBase* o = GetPart(part))
        IdWorkManager::SetTreeHideInReducedHud(o, flag);
}

void cHudWork::SetDisplayMask(std::uint32_t mask)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupDisplayMask(groupHandle, mask);
}

// ---- play state

int cHudWork::PlayAll(int mode)
{
    if (groupHandle == -1)
        return -1;
    IdWorkManager::PlayGroup(groupHandle, mode);
    return 0;
}

// Returns -1 only when the element has no group. A missing part gives 0, the same as success.
int cHudWork::PlayPart(int part, int mode, int withChildren)
{
    if (groupHandle == -1)
        return -1;
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    // The tree call is made without an edit opened here; only the single-object branch opens one.
    if (withChildren != 0) {
        IdWorkManager::PlayObjectTree(o, mode);
    } else {
        cHudObjectEdit edit("PlayPart");
        o->SetPlayMode(mode);
    }
    return 0;
}

// Acts only on a part that is showing another node: it puts the object's own node back, stops it
// and plays it in the given mode. A part already on its own node is left alone.
int cHudWork::ReplayPart(int part, int mode, int withChildren)
{
    if (groupHandle == -1)
        return -1;
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || o->GetOtherNodeMark() == 0)
        return 0;
    IdWorkManager::ShowOwnNode(o);
    {
        // The inner block ends this edit before PlayPart runs and opens its own.
        cHudObjectEdit edit("ReplayPart");
        o->SetPlayMode(kStop);
    }
    return PlayPart(part, mode, withChildren);
}

// Only the low 16 bits of the mark are returned. 0 stands both for a part on its own node and for
// a missing one.
int cHudWork::GetPartShownNode(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? static_cast<std::uint16_t>(o->GetOtherNodeMark()) : 0;
}

int cHudWork::IsPartPlaying(int part, std::uint32_t tracks) const
{
    const cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    // With kAll one running track is enough, while with named tracks below all of them must run.
    if ((tracks & HudTrackBits::kAll) != 0)
        return o->IsAnyTrackRunning() != 0 ? 1 : 0;
    int any = 0;
    for (const cTrackChannel& t : kTrackChannels)
        if ((tracks & t.bit) != 0) {
            // One named track at rest settles the answer. With position and alpha asked for and
            // only position running, the result is 0.
            if (o->IsTrackRunning(t.channel) == 0)
                return 0;
            any = 1;
        }
    // Still 0 when tracks names no known channel, so an empty set does not count as playing.
    return any;
}

// The finished-side counterpart of IsPartPlaying: the named tracks must all have ended, and an
// empty set gives 0. withChildren matters only together with kAll.
int cHudWork::TestPart(int part, std::uint32_t tracks, int withChildren) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    if ((tracks & HudTrackBits::kAll) != 0)
        return (withChildren != 0 ? IdWorkManager::IsTreeFinished(o) : o->IsFinished()) != 0 ? 1 : 0;
    int any = 0;
    for (const cTrackChannel& t : kTrackChannels)
        if ((tracks & t.bit) != 0) {
            if (o->IsTrackEnded(t.channel) == 0)
                return 0;
            any = 1;
        }
    return any;
}

int cHudWork::IsGroupFinished() const
{
    // An element without a group counts as finished, so code waiting for its end does not wait
    // forever.
    if (groupHandle == -1)
        return 1;
    // Needed here because this method does not pass through GetPart, which does the same wait for
    // the part methods.
    IdWorkManager::AwaitStepped();
    return IdWorkManager::IsGroupFinished(groupHandle) != 0 ? 1 : 0;
}

void cHudWork::SetPartTrackFrame(int part, float frame, std::uint32_t tracks, int withChildren)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return;
    // The tree version is left to the manager without an edit opened here; the single object is
    // written under one.
    if (withChildren != 0) {
        IdWorkManager::SetTreeClock(o, frame, tracks);
        return;
    }
    cHudObjectEdit edit("SetPartTrackFrame");
    IdWorkManager::SetObjectClock(o, frame, tracks);
}

void cHudWork::SetGroupFrame(float frame, std::uint32_t tracks)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupClock(groupHandle, frame, tracks);
}

// Gives the largest clock among the chosen tracks: position at 12 and alpha at 30 give 30. A
// missing part or an empty set gives 0.
float cHudWork::GetPartTrackFrame(int part, std::uint32_t tracks) const
{
    const cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0.0f;
    float largest = 0.0f;
    // kAll is added to each channel's bit, so when the caller sets it every channel in the table
    // takes part.
    for (const cTrackChannel& t : kTrackChannels)
        if ((tracks & (t.bit | HudTrackBits::kAll)) != 0)
            largest = std::max(largest, ChannelClock(*o, t.channel));
    return largest;
}

float cHudWork::GetPartEndFrame(int part, int withChildren) const
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0.0f;
    return withChildren != 0 ? IdWorkManager::GetTreeEndFrame(o) : o->animEnd;
}

void cHudWork::SetPartSpeed(int part, float speed, int withChildren)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartSpeed");
        ForPart(o, withChildren, [speed](cIdWorkBase* x) {
            // Reset comes first on each object, so that the new speed is set from the reset state
            // and not on top of an earlier one.
            x->ResetSpeed();
            x->SetSpeed(speed);
        });
    }
}

void cHudWork::DisablePartTracks(int part, std::uint32_t tracks)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("DisablePartTracks");
        // Goes through ToTrackMask, so cell bits given without kAll disable nothing.
        o->DisableKeyTracks(HudTrackBits::ToTrackMask(tracks));
    }
}

void cHudWork::KillParticles()
{
    if (groupHandle != -1)
        IdWorkManager::RetireGroupParticles(groupHandle);
}

// ---- another node shown

int cHudWork::ShowPartNode(cIdWorkBase* object, cIdWorkBase* source, int mode, int withChildren,
                           std::uint32_t blockMask, std::uint32_t ownMask)
{
    // The node must be swapped before the play modes are set, since they are meant for the newly
    // shown node. Callers have already checked both pointers.
    IdWorkManager::ShowOtherNode(object, source, blockMask, ownMask);
    {
        cHudObjectEdit edit("ShowPartNode");
        // The object is first put into a known mode: kPlay when the request is to jump to the end,
        // kStop otherwise. The requested mode follows below.
        object->SetPlayMode(mode == kJumpToEnd ? kPlay : kStop);
    }
    // The edit above has ended by now; the tree call runs without one and the single object opens
    // a new one.
    if (withChildren != 0)
        IdWorkManager::PlayObjectTree(object, mode);
    else {
        cHudObjectEdit edit("ShowPartNode");
        object->SetPlayMode(mode);
    }
    return 1;
}

// The source is another part of the same element, so this element is passed as its own other.
int cHudWork::ShowPartAsAll(int part, int sourcePart, int mode, int withChildren, int keepPosition)
{
    return ShowPartFromAll(part, this, sourcePart, mode, withChildren, keepPosition);
}

int cHudWork::ShowPartAs(int part, int sourcePart, int mode, int withChildren, std::uint32_t blockTracks,
                         std::uint32_t ownTracks)
{
    return ShowPartFrom(part, this, sourcePart, mode, withChildren, blockTracks, ownTracks);
}

int cHudWork::ShowPartFromAll(int part, const cHudWork* other, int otherPart, int mode, int withChildren,
                              int keepPosition)
{
    // Takes all tracks over from the source. With keepPosition the position is also passed as a
    // track of the object's own; otherwise that set is empty.
    return ShowPartFrom(part, other, otherPart, mode, withChildren, HudTrackBits::kAll,
                        keepPosition != 0 ? HudTrackBits::kPosition : 0);
}

// The common end of the ShowPart calls. Returns 1 when the node is shown, -1 when either element
// has no group, and 0 when other is null or either part is missing.
int cHudWork::ShowPartFrom(int part, const cHudWork* other, int otherPart, int mode, int withChildren,
                           std::uint32_t blockTracks, std::uint32_t ownTracks)
{
    if (other == nullptr)
        return 0;
    if (groupHandle == -1 || other->groupHandle == -1)
        return -1;
    cIdWorkBase* o = GetPart(part);
    cIdWorkBase* source = other->GetPart(otherPart);
    if (o == nullptr || source == nullptr)
        return 0;
    return ShowPartNode(o, source, mode, withChildren, HudTrackBits::ToTrackMask(blockTracks),
                        OwnTrackMask(ownTracks));
}

// The source may belong to another element. Nothing is copied unless both parts are found.
void cHudWork::CopyPartPatternFrom(int part, const cHudWork* other, int otherPart)
{
    cIdWorkBase* o = GetPart(part);
    const cIdWorkBase* source = other != nullptr ? other->GetPart(otherPart) : nullptr;
    if (o != nullptr && source != nullptr) {
        cHudObjectEdit edit("CopyPartPatternFrom");
        o->CopyPatternFrom(source);
    }
}

void cHudWork::SetPartOwner(int part, cHudWork* other, int otherPart)
{
    cIdWorkBase* o = GetPart(part);
    // otherPart only has to exist; what is handed to the object is the element, not that part.
    if (o != nullptr && other != nullptr && other->HasPart(otherPart) != 0) {
        cHudObjectEdit edit("SetPartOwner");
        o->SetOwner(other);
    }
}

void cHudWork::ClearPartOwner(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ClearPartOwner");
        o->SetOwner(nullptr);
    }
}

// ---- transform

void cHudWork::HandOffset(cIdWorkBase* object, int force) const
{
    // A child normally does not get the element's offset; only a parentless object does. force
    // gives it to a child as well.
    if (force != 0 || object->HasNoParent() != 0)
        object->SetPositionOffset(offsetIndex);
}

void cHudWork::SetPartPosition(int part, const D3DXVECTOR4& position)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartPosition");
        // The offset is handed over before the position is written, in the same edit, so no other
        // edit can come between the two. AddPartPosition does the same.
        HandOffset(o, 0);
        o->SetBasePosition(position.x, position.y, position.z);
    }
}

void cHudWork::AddPartPosition(int part, const D3DXVECTOR4& delta)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("AddPartPosition");
        HandOffset(o, 0);
        o->AddBasePosition(delta.x, delta.y, delta.z);
    }
}

// As in PlayPart, -1 means no group, and a missing part still returns 0.
int cHudWork::ApplyPartOffset(int part, int force)
{
    if (groupHandle == -1)
        return -1;
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ApplyPartOffset");
        HandOffset(o, force);
    }
    return 0;
}

void cHudWork::ApplyPartOffsetPair(int partA, int partB)
{
    cIdWorkBase* a = GetPart(partA);
    cIdWorkBase* b = GetPart(partB);
    // Both parts or neither: if one is missing, the other does not get the offset. Both are
    // forced, so having a parent does not matter.
    if (a != nullptr && b != nullptr) {
        cHudObjectEdit edit("ApplyPartOffsetPair");
        HandOffset(a, 1);
        HandOffset(b, 1);
    }
}

int cHudWork::ApplyPositionOffset()
{
    if (groupHandle == -1)
        return -1;
    // Applies to the whole group by restarting it with the element's offset, unlike
    // ApplyPartOffset, which touches one object.
    IdWorkManager::RestartGroup(groupHandle, offsetIndex);
    return 0;
}

void cHudWork::SetPartRotation(int part, const D3DXVECTOR4& angles)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartRotation");
        o->SetBaseRotation(angles.x, angles.y, angles.z);
    }
}

void cHudWork::SetPartScale(int part, const D3DXVECTOR4& scale)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartScale");
        o->SetBaseScale(scale.x, scale.y, scale.z);
    }
}

// Returns 1 when the part was found and the factor handed on, otherwise 0. The Y and XY versions
// follow the same rule.
int cHudWork::SetPartScaleX(int part, float factor, int alsoRepeat)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    cHudObjectEdit edit("SetPartScaleX");
    o->SetScaleX(factor, alsoRepeat);
    return 1;
}

int cHudWork::SetPartScaleY(int part, float factor, int alsoRepeat)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    cHudObjectEdit edit("SetPartScaleY");
    o->SetScaleY(factor, alsoRepeat);
    return 1;
}

int cHudWork::SetPartScaleXY(int part, float factor, int alsoRepeat)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    cHudObjectEdit edit("SetPartScaleXY");
    o->SetScaleXY(factor, alsoRepeat);
    return 1;
}

void cHudWork::ResetPartPosition(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ResetPartPosition");
        o->ResetPositionFromFile();
    }
}

void cHudWork::ResetPartRotation(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ResetPartRotation");
        o->ResetRotationFromFile();
    }
}

void cHudWork::ResetPartScale(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ResetPartScale");
        o->ResetScaleFromFile();
    }
}

D3DXVECTOR4 cHudWork::GetPartBasePosition(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->GetBasePosition() : ZeroVector();
}

D3DXVECTOR4 cHudWork::GetPartNodeScale(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->GetBaseScale() : ZeroVector();
}

D3DXVECTOR4 cHudWork::GetPartBaseRotation(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->GetBaseRotationRad() : ZeroVector();
}

// Not const because it marks the object before giving out the pointer; GetPartCentredPosition
// returns the same pointer without the mark. A missing part gives the shared zero vector, never
// null, so use HasPart to tell it from a part at the origin.
const D3DXVECTOR4* cHudWork::GetPartPosition(int part)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return &ZeroVector();
    o->SetPositionMark();
    return o->GetCentredPositionPtr();
}

const D3DXVECTOR4* cHudWork::GetPartCentredPosition(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->GetCentredPositionPtr() : &ZeroVector();
}

const D3DXVECTOR4* cHudWork::GetPartAnchoredPosition(int part)
{
    // The anchor, rotation, scale and alpha getters that are not const follow GetPartPosition:
    // find the object, mark it, then return its current value.
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return &ZeroVector();
    o->SetPositionMark();
    return o->GetCentredAnchorPtr();
}

const D3DXVECTOR4* cHudWork::GetPartCurrentRotation(int part)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return &ZeroVector();
    o->SetPositionMark();
    return o->GetRotationPtr();
}

const D3DXVECTOR4* cHudWork::GetPartCurrentScale(int part)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return &ZeroVector();
    o->SetPositionMark();
    return o->GetScalePtr();
}

void cHudWork::ToCentred(D3DXVECTOR4* destination, const D3DXVECTOR4& source)
{
    *destination = source;
    // Only x and y are converted; z and w keep the values copied above. Each is read before it is
    // overwritten, so source and destination may be the same vector.
    destination->x = IdToCentredX(source.x);
    destination->y = IdToCentredY(source.y);
}

void cHudWork::FromCentred(D3DXVECTOR4* destination, const D3DXVECTOR4& source)
{
    *destination = source;
    destination->x = IdFromCentredX(source.x);
    destination->y = IdFromCentredY(source.y);
}

// ---- colour and alpha

void cHudWork::SetPartColor(int part, const D3DXVECTOR4& colour)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartColor");
        o->SetBaseColor(colour);
    }
}

void cHudWork::SetPartTint(int part, const D3DXVECTOR4& colour)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartTint");
        o->SetBaseColorBytes(colour);
    }
}

D3DXVECTOR4 cHudWork::GetPartBaseColor(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    // A missing part reads as white, not as the zero vector that the transform getters give.
    return o != nullptr ? o->GetBaseColor() : DefaultColor();
}

void cHudWork::ResetPartColor(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ResetPartColor");
        o->ResetColorFromFile();
    }
}

const D3DXVECTOR4* cHudWork::GetPartCurrentColor(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->GetColorPtr() : &DefaultColor();
}

void cHudWork::CopyPartCurrentColor(D3DXVECTOR4* out, int part) const
{
    // Copies the value at this moment, where GetPartCurrentColor returns a pointer.
    if (out != nullptr)
        *out = *GetPartCurrentColor(part);
}

float cHudWork::GetPartAlpha(int part)
{
    cIdWorkBase* o = GetPart(part);
    // A missing part has alpha 0 here, while GetPartFade below gives 1 for it.
    if (o == nullptr)
        return 0.0f;
    o->SetPositionMark();
    return o->GetAlpha255();
}

float cHudWork::GetPartFade(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->fadeAlpha : 1.0f;
}

void cHudWork::SetPartAlpha(int part, float alpha)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartAlpha");
        // The first argument selects the operation: 2 sets the value directly, as in SetAlpha. The
        // group calls below use 1 with a rate to fade in and 0 with a rate to fade out.
        o->SetAlpha(2, alpha);
    }
}

void cHudWork::SetAlpha(float alpha)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupAlpha(groupHandle, 2, alpha);
}

void cHudWork::FadeIn(float rate)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupAlpha(groupHandle, 1, rate);
}

void cHudWork::FadeOut(float rate)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupAlpha(groupHandle, 0, rate);
}

void cHudWork::SetColor(float factor)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupColor(groupHandle, 2, factor);
}

void cHudWork::ColorFadeOut(float rate)
{
    if (groupHandle != -1)
        IdWorkManager::SetGroupColor(groupHandle, 0, rate);
}

// ---- pattern, cell and texture

int cHudWork::SetPartPattern(int part, int pattern, int cell, int apply, int fitFlags)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    cHudObjectEdit edit("SetPartPattern");
    // Pattern and cell are written before the texture is refreshed, so that the refresh works with
    // the new pair.
    o->SetPattern(static_cast<std::uint16_t>(pattern));
    o->SetPatternCell(static_cast<std::uint8_t>(cell));
    const int bound = o->RefreshTexture();
    // The result depends on apply: without it the outcome of the refresh, with it the outcome of
    // the fit.
    if (apply == 0)
        return bound;
    // The second flag is passed as 0 or 2, not 0 or 1; fitFlags = 3 passes 1 and 2.
    return o->FitScaleToCell(static_cast<std::uint8_t>(cell), fitFlags & 1, fitFlags & 2, 0.5f, 0.5f);
}

int cHudWork::SetPartCell(int part, int cell, int apply, int fitFlags)
{
    const cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return 0;
    // Hands the part's present pattern back in, so only the cell changes but the texture is
    // refreshed as well.
    return SetPartPattern(part, GetPartPattern(part), cell, apply, fitFlags);
}

// Changes the cell and keeps one side of the old size, scaling the other side to the new cell's
// proportions.
void cHudWork::SetPartCellKeepSize(int part, int cell, int keepWidth)
{
    if (GetPart(part) == nullptr)
        return;
    const D3DXVECTOR4 old = GetPartBaseScale(part);
    // Apply is 1, so this overwrites the base scale with the new cell's fit. The old scale has to
    // be copied before it and the fresh one read after it.
    SetPartCell(part, cell, 1, 0);
    const D3DXVECTOR4 fresh = GetPartBaseScale(part);
    D3DXVECTOR4 kept{0, 0, 0, 0};
    if (keepWidth != 0) {
        kept.x = old.x;
        // An old size of 60 by 30 and a fresh fit of 40 by 80 give 60 by 60 * 80 / 40 = 120. A
        // fresh width of 0 would divide by zero, so the fresh height is used instead.
        kept.y = fresh.x != 0.0f ? old.x * fresh.y / fresh.x : fresh.y;
    } else {
        // With the same numbers, keeping the height gives 40 / 80 * 30 = 15 by 30.
        kept.x = fresh.y != 0.0f ? fresh.x / fresh.y * old.y : fresh.x;
        kept.y = old.y;
    }
    cHudObjectEdit edit("SetPartCellKeepSize");
    GetPart(part)->SetBaseScaleXY(kept.x, kept.y);
}

void cHudWork::SetPartCellKeepHeight(int part, int cell)
{
    // A low byte of 0xFF, so -1 as well as 255, means the cell shown now. The size is then
    // refitted without changing the cell.
    if ((cell & 0xff) == 0xff)
        cell = GetPartCell(part);
    SetPartCellKeepSize(part, cell, 0);
}

void cHudWork::SetPartCellFromByte(int part, const std::uint8_t* cell)
{
    cIdWorkBase* o = GetPart(part);
    if (o != nullptr && cell != nullptr) {
        cHudObjectEdit edit("SetPartCellFromByte");
        // Writes the cell only: no texture refresh and no fit, unlike SetPartCell.
        o->SetPatternCell(*cell);
    }
}

void cHudWork::SetPartTreePattern(int part, int pattern)
{
    if (cIdWorkBase* o = GetPart(part))
        IdWorkManager::SetTreePattern(o, static_cast<std::uint16_t>(pattern));
}

// Reads the pattern id from the object's own block A. A missing part gives 0, which cannot be told
// from pattern 0.
int cHudWork::GetPartPattern(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? ByteLoad::LE16(o->OwnBlock(Idd::kBlockA) + IdPatternBlock::kPatternId) : 0;
}

int cHudWork::GetPartCell(int part) const
{
    const cIdWorkBase* o = GetPart(part);
    return o != nullptr ? o->OwnBlock(Idd::kBlockA)[IdPatternBlock::kFirstCell] : 0;
}

void cHudWork::ResetPartPattern(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("ResetPartPattern");
        o->ResetPatternFromFile();
    }
}

void cHudWork::SetPartPreviousFrame(int part)
{
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartPreviousFrame");
        o->ShowPreviousFrame();
    }
}

// ---- element-wide settings

void cHudWork::SetPriority(int value)
{
    // Stored even without a group. Only the low byte is kept, so 256 would become 0;
    // SetPriorityOffset clamps before calling.
    priority = static_cast<std::uint8_t>(value);
    if (groupHandle != -1)
        IdWorkManager::SetGroupPriority(groupHandle, priority);
}

void cHudWork::SetPriorityOffset(int delta, std::int64_t hudIdOrMinus1)
{
    // The parameter is 64 bits wide so that -1 stays distinct from every 32-bit id, 0xFFFFFFFF
    // included.
    const std::uint32_t id = hudIdOrMinus1 == -1 ? hudId : static_cast<std::uint32_t>(hudIdOrMinus1);
    // The sum is taken as a signed 16-bit number, so a result below zero stays negative for the
    // clamp. A default of 5 with delta -20 gives -15 and then 0; 250 with 10 gives 260 and then
    // 255.
    const int sum = static_cast<std::int16_t>(HudId::GetDefaultPriority(id) + delta);
    SetPriority(std::clamp(sum, 0, 255));
}

void cHudWork::SetPartPriority(int part, int value, int withChildren)
{
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr)
        return;
    // The tree call goes straight to the manager; the edit is opened only for the single object.
    if (withChildren != 0) {
        IdWorkManager::SetTreePriority(o, value);
        return;
    }
    cHudObjectEdit edit("SetPartPriority");
    IdWorkManager::SetObjectPriority(o, value);
}

void cHudWork::SetLayer(int value)
{
    // Kept in the element even when there is no group to pass it to.
    layer = value;
    if (groupHandle != -1)
        IdWorkManager::SetGroupLayer(groupHandle, value);
}

int cHudWork::SetGroupParam(int pass)
{
    // The pass is stored before the handle is tested, so a return of -1 means only that no group
    // received it.
    drawPass = pass;
    if (groupHandle == -1)
        return -1;
    IdWorkManager::SetGroupDrawPass(groupHandle, pass);
    return 0;
}

void cHudWork::SetPartDrawPass(int part, int pass)
{
    drawPass = pass;
    if (cIdWorkBase* o = GetPart(part)) {
        cHudObjectEdit edit("SetPartDrawPass");
        IdWorkManager::SetObjectDrawPass(o, pass);
    }
}

cHudWork* cHudWork::CreateChild(std::uint32_t childId, int childPriority)
{
    // The child gets this element's offset index, so the two start with the same position offset.
    return HudWorkManager::Create(childId, childPriority, offsetIndex);
}

// ---- numbers

void cHudWork::ShowNumber(std::uint32_t value, int cellsOnly, const int* parts, int partCount)
{
    // Eight single-digit parts and the top one, which takes whatever is left above them.
    constexpr int kDigitParts = 9;
    if (parts == nullptr || partCount <= 0)
        return;
    // Fewer parts show only the lowest digits: 1234 on three parts sets the cells 4, 3 and 2.
    partCount = std::min(partCount, kDigitParts);
    // Digits units .. 10^7, then the top part's value / 10^8.
    int digits[kDigitParts];
    std::uint32_t rest = value;
    for (int i = 0; i < kDigitParts - 1; ++i) {
        digits[i] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    digits[kDigitParts - 1] = static_cast<int>(value / 100000000u);
    // An entry of -1 means that there is no part for that place. Apply is 0, so the cells change
    // without the part being refitted.
    for (int i = 0; i < partCount; ++i)
        if (parts[i] != -1)
            SetPartCell(parts[i], digits[i], 0, 0);
    // With cellsOnly the parts stay shown or hidden as they were, leading zeros included.
    if (cellsOnly != 0)
        return;
    // Shows the parts again first, because a shorter number shown earlier may have hidden some of
    // them.
    for (int i = partCount - 1; i >= 0; --i)
        if (parts[i] != -1)
            SetPartVisible(parts[i], 1, 0);
    // Hides leading zeros from the top and stops at the first other digit: 305 keeps its middle 0.
    // The loop ends before index 0, so the value 0 still shows its units part.
    for (int i = partCount - 1; i >= 1; --i) {
        if (parts[i] == -1)
            continue;
        if (digits[i] != 0)
            break;
        SetPartVisible(parts[i], 0, 0);
    }
}

void cHudWork::ShowNumber(std::uint32_t value, int cellsOnly, int units, int tens, int hundreds, int thousands,
                          int tenThousands, int hundredThousands, int millions, int tenMillions, int top)
{
    // Units come first, as the array version takes a part's index as its power of ten. Pass -1 for
    // a place that has no part.
    const int parts[] = {units, tens, hundreds, thousands, tenThousands, hundredThousands, millions, tenMillions, top};
    ShowNumber(value, cellsOnly, parts, 9);
}
