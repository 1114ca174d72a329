/*
 * Holds one pending slot for each kind of request between the workers that ask and the camera task
 * that takes. An Ask fills or merges into its slot, and the matching Take hands the content over
 * and empties the slot, so a request acts once. Small requests live in single atomics or
 * cAskedValues, while larger ones share one mutex and a flag that says whether the stored values
 * count. How rival requests merge differs by kind: last, lowest serial, longest or ORed.
 */
#include "camera/CameraObjectRequests.h"

#include "camera/AskedValues.h"

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>

namespace {

// Bit 32: a request waits; the low word: its float's bits.
constexpr std::uint64_t kAsked = std::uint64_t{1} << 32;
std::atomic<std::uint64_t> gDistance{0};

// Guards more than the take-over: the shift, the look-at, the reset and the pull use it too.
std::mutex gTakeoverLock;
CameraObjectRequests::cTakeover gTakeover;
bool gTakeoverAsked = false;

std::atomic<std::uint32_t> gWords{0};
D3DXVECTOR4 gShift{0.0f, 0.0f, 0.0f, 1.0f};
bool gShiftAsked = false;
// Has no flag of its own: a non-null reference is the sign that a look-at waits.
cObjRef gLookAt;
float gLookAtAngle = 0.0f;
int gLookAtBone = 0;
float gResetFrames = 0.0f;
int gResetFlag = 0;
bool gResetAsked = false;
cAskedValues<2> gSway;
// Bit 32: a mode waits; the low word: the mode.
std::atomic<std::uint64_t> gMode{0};
CameraObjectRequests::cPull gPull;
bool gPullAsked = false;

// The height and pitch requests (below).
void ForgetViewRequests();

} // namespace

namespace CameraObjectRequests {

void AskDistance(float distance)
{
    gDistance.store(kAsked | std::bit_cast<std::uint32_t>(distance), std::memory_order_relaxed);
}

bool TakeDistance(float* distance)
{
    // Reading and clearing in one step means that a distance stored at the same moment is either
    // taken here or left for the next take. Relaxed order is enough because the word carries the
    // whole request.
    const std::uint64_t w = gDistance.exchange(0, std::memory_order_relaxed);
    if ((w & kAsked) == 0)
        return false;
    // A null pointer still uses the request up; the other takes with a null test work the same
    // way.
    if (distance != nullptr)
        *distance = std::bit_cast<float>(static_cast<std::uint32_t>(w));
    return true;
}

void AskTakeover(const cTakeover& takeover)
{
    const std::lock_guard guard(gTakeoverLock);
    // Makes the result independent of the order in which the workers arrive: serials 7, 3 and 5
    // leave 3. With equal serials the first one stays. The stored serial counts only while the
    // flag is set, so one already taken cannot block a newer request.
    if (!gTakeoverAsked || takeover.serial < gTakeover.serial)
        gTakeover = takeover;
    gTakeoverAsked = true;
}

bool TakeTakeover(cTakeover* takeover)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gTakeoverAsked)
        return false;
    if (takeover != nullptr)
        *takeover = gTakeover;
    gTakeoverAsked = false;
    return true;
}

void AskWords(std::uint32_t bits)
{
    // ORing lets several workers add different bits before one take; a plain store would drop the
    // bits of the others.
    gWords.fetch_or(bits, std::memory_order_relaxed);
}

std::uint32_t TakeWords()
{
    return gWords.exchange(0, std::memory_order_relaxed);
}

void AskShift(const D3DXVECTOR4& shift)
{
    const std::lock_guard guard(gTakeoverLock);
    gShift = shift;
    gShiftAsked = true;
}

bool TakeShift(D3DXVECTOR4* shift)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gShiftAsked)
        return false;
    if (shift != nullptr)
        *shift = gShift;
    gShiftAsked = false;
    return true;
}

void AskLookAt(cGameObj* object, float angle, int bone)
{
    // A null object does not cancel a look-at that is already waiting.
    if (object == nullptr)
        return;
    const std::lock_guard guard(gTakeoverLock);
    gLookAt.Set(object);
    gLookAtAngle = angle;
    gLookAtBone = bone;
}

bool TakeLookAt(cGameObj** object, float* angle, int* bone)
{
    const std::lock_guard guard(gTakeoverLock);
    // The object must be read before the reference is cleared. The slot is emptied even when the
    // object is gone, and the answer is then false.
    cObj* asked = gLookAt.Get();
    gLookAt.Set(nullptr);
    if (asked == nullptr)
        return false;
    // The downcast holds because AskLookAt, which takes a cGameObj, is where the reference gets
    // its object.
    if (object != nullptr)
        *object = static_cast<cGameObj*>(asked);
    if (angle != nullptr)
        *angle = gLookAtAngle;
    if (bone != nullptr)
        *bone = gLookAtBone;
    return true;
}

void AskReset(float frames, int flag)
{
    const std::lock_guard guard(gTakeoverLock);
    // Frames and flag change together, so the flag belongs to the longest request. On a tie the
    // earlier one stays: 10 frames with flag 1, then 10 with flag 0, leaves flag 1.
    if (!gResetAsked || frames > gResetFrames) {
        gResetFrames = frames;
        gResetFlag = flag;
    }
    gResetAsked = true;
}

void AskSway(float interval, float amplitude)
{
    gSway.Ask({interval, amplitude});
}

bool TakeSway(float* interval, float* amplitude)
{
    return gSway.Take({interval, amplitude});
}

bool TakeReset(float* frames, int* flag)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gResetAsked)
        return false;
    if (frames != nullptr)
        *frames = gResetFrames;
    if (flag != nullptr)
        *flag = gResetFlag;
    gResetAsked = false;
    return true;
}

void AskMode(int subMode)
{
    // The cast to 32 bits keeps a negative mode out of the upper word: -1 is stored as 0x1FFFFFFFF
    // and comes back as -1.
    gMode.store(kAsked | static_cast<std::uint32_t>(subMode), std::memory_order_relaxed);
}

bool TakeMode(int* subMode)
{
    const std::uint64_t w = gMode.exchange(0, std::memory_order_relaxed);
    if ((w & kAsked) == 0)
        return false;
    if (subMode != nullptr)
        *subMode = static_cast<int>(static_cast<std::uint32_t>(w));
    return true;
}

void AskPull(const cPull& pull)
{
    const std::lock_guard guard(gTakeoverLock);
    gPull = pull;
    gPullAsked = true;
}

bool TakePull(cPull* pull)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gPullAsked)
        return false;
    if (pull != nullptr)
        *pull = gPull;
    gPullAsked = false;
    return true;
}

void Reset()
{
    gDistance.store(0, std::memory_order_relaxed);
    gMode.store(0, std::memory_order_relaxed);
    gWords.store(0, std::memory_order_relaxed);
    const std::lock_guard guard(gTakeoverLock);
    // Dropping the flags is enough: the old values stay in memory but are not read until a new Ask
    // has replaced them.
    gTakeoverAsked = gShiftAsked = gResetAsked = gPullAsked = false;
    gSway.Forget();
    gLookAt.Set(nullptr);
    ForgetViewRequests();
}

} // namespace CameraObjectRequests

namespace {

cAskedValues<3> gHeight;
cAskedValues<2> gPitch;
// Carries no value, so several asks before one take collapse into a single reset.
std::atomic<bool> gResetReference{false};

void ForgetViewRequests()
{
    gHeight.Forget();
    gPitch.Forget();
    gResetReference.store(false, std::memory_order_relaxed);
}

} // namespace

namespace CameraObjectRequests {

void AskHeight(float goal, float rate, float maxStep)
{
    // The values are matched by position, so this list and the pointer list in TakeHeight must
    // keep the same order.
    gHeight.Ask({goal, rate, maxStep});
}

bool TakeHeight(float* goal, float* rate, float* maxStep)
{
    return gHeight.Take({goal, rate, maxStep});
}

void AskPitch(float pitch, float lowerLimit)
{
    gPitch.Ask({pitch, lowerLimit});
}

bool TakePitch(float* pitch, float* lowerLimit)
{
    return gPitch.Take({pitch, lowerLimit});
}

void AskResetReference()
{
    gResetReference.store(true, std::memory_order_relaxed);
}

bool TakeResetReference()
{
    return gResetReference.exchange(false, std::memory_order_relaxed);
}

} // namespace CameraObjectRequests
