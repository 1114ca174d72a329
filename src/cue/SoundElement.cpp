/*
 * Keeps a fixed pool of sound elements in one block of caller memory and lends them to the sound
 * player. The block holds the element array first and the parameter sets behind it; Initialize
 * pairs each element with a set, and the pair stays together until Finalize. Allocate takes an
 * element off the free list, fills its set and creates a voice on it, Operate passes server
 * requests to that voice, and Free gives the voice back and returns the element to the list.
 */
#include "cue/SoundElement.h"

#include "cue/CueParameterPool.h"
#include "cue/CueWork.h"
#include "platform/kit/Kit.h"

#include <memory>
#include <new>

namespace {

struct cElements {
    bool initialized = false;
    SoundElement* elements = nullptr;
    std::int32_t count = 0;
    CriList free;
};
cElements gElements;

std::size_t SetSize(std::int32_t categories)
{
    return CueWorkRound(ParameterSet::WorkSize(kPooledSetEntries, kPooledSetAisacs, categories));
}

// Releases the note's parameters handed to a start.
void DropNote(ParameterSet* note)
{
    if (!note)
        return;
    note->ReleaseModulations();
    note->Reset();
}

} // namespace

std::size_t SoundElementPool::WorkSize(std::int32_t count, std::int32_t categories)
{
    if (count < 0 || categories < 0)
        return 0;
    // The extra kCueWorkAlignment lets Initialize move an unaligned block up to the boundary and
    // still fit everything.
    return CueWorkRound(sizeof(SoundElement) * std::size_t(count)) + SetSize(categories) * std::size_t(count) +
           kCueWorkAlignment;
}

bool SoundElementPool::Initialize(std::int32_t count, std::int32_t categories, void* work, std::size_t size)
{
    if (gElements.initialized) {
        Kit::Report("E2009121461:CRI Atom Sound Element library has been initialized twice.");
        return false;
    }
    void* at = work;
    std::size_t space = size;
    // std::align moves `at` up to the boundary, so the arrays are laid out from `at` and not from
    // `work`.
    if (!work || size < WorkSize(count, categories) ||
        !std::align(kCueWorkAlignment, WorkSize(count, categories) - kCueWorkAlignment, at, space))
        return false;
    gElements = cElements{};
    gElements.elements = static_cast<SoundElement*>(at);
    std::uint8_t* sets = static_cast<std::uint8_t*>(at) + CueWorkRound(sizeof(SoundElement) * std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        SoundElement* e = new (&gElements.elements[i]) SoundElement();
        e->set = ParameterSet::Construct(kPooledSetEntries, kPooledSetAisacs, categories, sets + i * SetSize(categories),
                                         SetSize(categories));
        CriList_PushBack(&gElements.free, &e->link);
    }
    gElements.count = count;
    gElements.initialized = true;
    return true;
}

bool SoundElementPool::Finalize()
{
    if (!gElements.initialized)
        return true;
    // An element still out has a live voice that uses its set, so the sets may be destroyed once
    // the free list holds the full count again.
    if (gElements.free.count != gElements.count) {
        Kit::Report("E2010031604:Remove all players before finalizing library.");
        return false;
    }
    for (std::int32_t i = 0; i < gElements.count; ++i)
        if (gElements.elements[i].set)
            gElements.elements[i].set->Destroy();
    gElements = cElements{};
    return true;
}

bool SoundElementPool::IsInitialized() { return gElements.initialized; }

SoundElement* SoundElementPool::Allocate(const SoundVoiceContext& context, const SlotInfo& slot,
                                         ParameterSet* outer, ParameterSet::Random random, void* randomObject,
                                         std::uint32_t option)
{
    CriListNode* n = gElements.free.head;
    if (!n) {
        Kit::Report("W2009120901:Can not allocate element info. (Increase max_virtual_voices of CriAtomExConfig.)");
        DropNote(slot.parameters);
        return nullptr;
    }
    CriList_Remove(&gElements.free, n);
    // The cast works because link is the first member of SoundElement; it has to stay first.
    auto* e = reinterpret_cast<SoundElement*>(n);
    e->set->Reset();
    if (slot.parameters)
        e->set->CopyWithModulations(*slot.parameters);
    e->set->SetOuter(outer);
    if (random)
        e->set->ApplyRandomRanges(random, randomObject);
    // What the new sound's set gives counts as changed, what its categories
    // and links give included, so its first update sends it.
    e->set->MarkChanged(e->set->GroupMask());
    e->voice = SoundVoice::Create(context, slot, e->set);
    // Without a voice the element goes back with an empty set and an unchanged, even serial, so no
    // id is used up.
    if (!e->voice) {
        e->set->ReleaseModulations();
        e->set->Reset();
        CriList_PushFront(&gElements.free, n);
        return nullptr;
    }
    // Allocate and Free each add one: 0 becomes 1 in use, 2 when freed, 3 on the next use. The
    // wrap from 65535 to 0 keeps the parity.
    ++e->serial;
    e->stopping = false;
    e->inUse = true;
    e->option = option;
    return e;
}

int SoundElementPool::Operate(SoundElement* e, int request, bool timeUp, bool pause, std::int64_t elapsedMs,
                              bool* error)
{
    if (!e || !e->voice || !e->voice->IsAlive())
        return kVoiceFinished;
    // A stopping element that is not yet at its update requests has no sound to fade, so it ends
    // at once. One that is being updated gets the stop request on each step until its voice
    // reports finished.
    if (e->stopping) {
        if (request != kVoiceUpdate && request != kVoiceUpdateStop)
            return kVoiceFinished;
        request = kVoiceUpdateStop;
    }
    return e->voice->Request(request, timeUp, pause, elapsedMs, error);
}

void SoundElementPool::Free(SoundElement* e)
{
    if (!e || !e->inUse)
        return;
    // The voice was created on this set, so it goes before the set is emptied.
    SoundVoice::Free(e->voice);
    e->voice = nullptr;
    e->set->ReleaseModulations();
    e->set->Reset();
    e->inUse = false;
    e->number = -1;
    ++e->serial;
    // Clears the link, so the caller must have taken the element off its playback's list first.
    // The inUse test above keeps a second Free from linking the node twice.
    e->link = CriListNode{};
    CriList_PushFront(&gElements.free, &e->link);
}

std::int32_t SoundElementPool::Id(const SoundElement* e)
{
    if (!e || e < gElements.elements || e >= gElements.elements + gElements.count)
        return -1;
    // Index 3 with serial 5 gives 3 * 65536 + 5 = 196613.
    return static_cast<std::int32_t>(((e - gElements.elements) << 16) | e->serial);
}

std::int32_t SoundElementPool::FreeCount() { return gElements.free.count; }
