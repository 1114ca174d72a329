#include "cue/ExPlaybackInfo.h"

#include "cue/BeatSync.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueExpansion.h"
#include "cue/CueWork.h"
#include "cue/Sequencer.h"
#include "cue/SoundPlayer.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::uint16_t kNoCategory = 0xFFFF;

struct cPools {
    bool ready = false;
    ExPlaybackInfo* infos = nullptr;
    std::int32_t count = 0;
    std::int32_t categories = 0;
    ExPlaybackSound* sounds = nullptr;
    CueChain<ExPlaybackInfo, &ExPlaybackInfo::poolNext> freeInfos;
    CueChain<ExPlaybackSound, &ExPlaybackSound::next> freeSounds;
};
cPools gPools;

struct cLayout {
    std::size_t infos, sounds, categories, total;
};
cLayout Layout(std::int32_t n, std::int32_t c)
{
    cLayout l{};
    l.infos = CueWorkRound(sizeof(ExPlaybackInfo) * std::size_t(n));
    l.sounds = CueWorkRound(sizeof(ExPlaybackSound) * std::size_t(n));
    l.categories = CueWorkRound(sizeof(std::uint16_t) * std::size_t(n) * std::size_t(c));
    l.total = l.infos + l.sounds + l.categories + kCueWorkAlignment;
    return l;
}

void FreeSoundNode(ExPlaybackSound* sound)
{
    MonitorLogApi(kMonitorPlayback, kApiExPlaybackSoundFreeSound, "%d", sound->soundId);
    ExPlaybackInfos::FreeSound(sound);
}

void StopSounds(ExPlaybackInfo* info)
{
    if (!info->soundPlayer)
        return;
    for (ExPlaybackSound* s = info->sounds.head; s; s = s->next)
        info->soundPlayer->StopPlayback(s->soundId);
}

// The cue index a reference names in its sheet.
std::int32_t CueIndexOf(const ExCueReference& cue)
{
    if (!cue.sheet)
        return -1;
    switch (cue.kind) {
    case 1: return cue.sheet->CueIndexById(cue.value);
    case 2: return cue.sheet->CueIndexByName(cue.name);
    case 3: return cue.sheet->IsCueIndex(cue.value) ? cue.value : -1;
    default: return -1;
    }
}

} // namespace

std::size_t ExPlaybackInfos::WorkSize(std::int32_t count, std::int32_t categories)
{
    return count < 0 || categories < 0 ? 0 : Layout(count, categories).total;
}

bool ExPlaybackInfos::Initialize(std::int32_t count, std::int32_t categories, void* work, std::size_t size)
{
    if (gPools.ready || count < 0 || categories < 0)
        return false;
    const cLayout l = Layout(count, categories);
    void* at = work;
    std::size_t space = size;
    if (!work || size < l.total || !std::align(kCueWorkAlignment, l.total - kCueWorkAlignment, at, space))
        return false;
    gPools = cPools{};
    auto* base = static_cast<std::uint8_t*>(at);
    gPools.infos = reinterpret_cast<ExPlaybackInfo*>(base);
    gPools.sounds = reinterpret_cast<ExPlaybackSound*>(base + l.infos);
    auto* slots = reinterpret_cast<std::uint16_t*>(base + l.infos + l.sounds);
    for (std::int32_t i = 0; i < count; ++i) {
        ExPlaybackInfo* info = new (&gPools.infos[i]) ExPlaybackInfo();
        info->categories = slots + std::size_t(i) * std::size_t(categories);
        info->categorySlots = categories;
        gPools.freeInfos.PushBack(info);
        gPools.freeSounds.PushBack(new (&gPools.sounds[i]) ExPlaybackSound());
    }
    gPools.count = count;
    gPools.categories = categories;
    gPools.ready = true;
    return true;
}

void ExPlaybackInfos::Finalize()
{
    if (!gPools.ready)
        return;
    if (gPools.freeInfos.count != gPools.count)
        Kit::Report("E2010031611:Library gets finalized though PlaybackInfo is still used.");
    if (gPools.freeSounds.count != gPools.count)
        Kit::Report("E2010031612:Library gets finalized though PlaybackSound is still used.");
    gPools = cPools{};
}

bool ExPlaybackInfos::IsInitialized() { return gPools.ready; }

ExPlaybackInfo* ExPlaybackInfos::Allocate()
{
    ExPlaybackInfo* info = gPools.freeInfos.PopFront();
    if (!info) {
        Kit::Report("W2010030305:Can not allocate playback info. (Increase max_virtual_voices of CriAtomExConfig.)");
        return nullptr;
    }
    std::uint16_t* slots = info->categories;
    const std::int32_t slotCount = info->categorySlots;
    const std::uint16_t serial = static_cast<std::uint16_t>(info->serial + 1);
    *info = ExPlaybackInfo();
    info->categories = slots;
    info->categorySlots = slotCount;
    for (std::int32_t i = 0; i < slotCount; ++i)
        slots[i] = kNoCategory;
    info->serial = serial;
    info->inUse = true;
    info->startUs = criAtomEx_GetTimeMicro();
    MonitorLogApi(kMonitorPlayback, kApiExPlaybackInfoAllocateInfo, "%d", Id(info));
    return info;
}

ExPlaybackInfo* ExPlaybackInfos::AllocateChild(ExPlaybackInfo* parent, const char* name)
{
    if (!parent)
        return nullptr;
    ExPlaybackInfo* child = Allocate();
    if (!child)
        return nullptr;
    child->depth = parent->depth + 1;
    child->parent = parent;
    child->player = parent->player;
    child->soundPlayer = parent->soundPlayer;
    child->flags = parent->flags;
    child->pauseBits = parent->pauseBits;
    child->priority = parent->priority;
    if (name)
        std::strncpy(child->tag, name, sizeof child->tag - 1);
    parent->children.PushBack(child);
    MonitorLog(kMonitorPlayback, "%s, %d, %d", name ? name : "", Id(parent), Id(child));
    return child;
}

void ExPlaybackInfos::Free(ExPlaybackInfo* info)
{
    if (!info || !info->inUse)
        return;
    MonitorLogApi(kMonitorPlayback, kApiExPlaybackInfoFreeInfo, "%d", Id(info));
    // Queued jobs run first: they may still name this playback.
    if (BeatSyncRecord* record = info->beatSync) {
        info->beatSync = nullptr;
        BeatSync::Release(record);
    }
    Sequencer::ReleasePlayback(info);
    while (ExPlaybackSound* s = info->sounds.PopFront())
        FreeSoundNode(s);
    while (ExPlaybackInfo* child = info->children.PopFront()) {
        child->parent = nullptr;
        Free(child);
    }
    ReleaseCategories(info);
    CueExpansion::ReleaseCueSlot(info);
    if (info->parent)
        info->parent->children.Remove(info);
    info->parent = nullptr;
    ++info->serial;
    info->inUse = false;
    gPools.freeInfos.PushBack(info);
}

ExPlaybackSound* ExPlaybackInfos::AllocateSound()
{
    ExPlaybackSound* s = gPools.freeSounds.PopFront();
    if (!s) {
        Kit::Report("W2010030315:Can not allocate playback sound. (Increase max_virtual_voices of CriAtomExConfig.)");
        return nullptr;
    }
    s->soundId = -1;
    s->inUse = true;
    return s;
}

void ExPlaybackInfos::FreeSound(ExPlaybackSound* sound)
{
    if (!sound || !sound->inUse)
        return;
    sound->soundId = -1;
    sound->inUse = false;
    gPools.freeSounds.PushBack(sound);
}

bool ExPlaybackInfos::AddSound(ExPlaybackInfo* info, std::int32_t soundId)
{
    ExPlaybackSound* s = info ? AllocateSound() : nullptr;
    if (!s)
        return false;
    s->soundId = soundId;
    info->sounds.PushBack(s);
    MonitorLogApi(kMonitorPlayback, kApiExPlaybackInfoAddSound, "%d, %d", Id(info), soundId);
    return true;
}

std::int32_t ExPlaybackInfos::Id(const ExPlaybackInfo* info)
{
    if (!info || info < gPools.infos || info >= gPools.infos + gPools.count)
        return -1;
    return static_cast<std::int32_t>(((info - gPools.infos) << 16) | info->serial);
}

ExPlaybackInfo* ExPlaybackInfos::Find(std::int32_t id)
{
    const std::int32_t index = id >> 16;
    if (id < 0 || !(id & 1) || index >= gPools.count)
        return nullptr;
    ExPlaybackInfo* info = &gPools.infos[index];
    return info->inUse && info->serial == static_cast<std::uint16_t>(id & 0xFFFF) ? info : nullptr;
}

std::int32_t ExPlaybackInfos::FreeInfos() { return gPools.freeInfos.count; }
std::int32_t ExPlaybackInfos::FreeSounds() { return gPools.freeSounds.count; }

void ExPlaybackInfos::MarkEnded(ExPlaybackInfo* info)
{
    if (!info)
        return;
    info->ended = true;
    for (ExPlaybackInfo* c = info->children.head; c; c = c->sibling)
        MarkEnded(c);
}

void ExPlaybackInfos::Stop(ExPlaybackInfo* info, bool quantised)
{
    if (!info)
        return;
    if (quantised && info->beatSync) {
        if (BeatSyncJob* job = BeatSync::AllocateJob()) {
            job->type = kBeatJobStop;
            job->playbackId = Id(info);
            BeatSync::Queue(info->beatSync, job);
            return;
        }
    }
    info->ended = true;
    Sequencer::StopPlayback(info);
    StopSounds(info);
    for (ExPlaybackInfo* c = info->children.head; c; c = c->sibling)
        Stop(c, quantised);
}

void ExPlaybackInfos::ApplyAction(ExPlaybackInfo* info, SequenceActionItem* action, bool quantised, bool eventBlock)
{
    if (!info || !action)
        return;
    if (quantised && info->beatSync) {
        if (BeatSyncJob* job = BeatSync::AllocateJob()) {
            job->type = eventBlock ? kBeatJobSequence : kBeatJobAction;
            job->playbackId = Id(info);
            job->action = action;
            ++action->users;
            BeatSync::Queue(info->beatSync, job);
            return;
        }
    }
    int walked = 0;
    for (ExPlaybackSound* s = info->sounds.head; s && info->soundPlayer; s = s->next, ++walked)
        info->soundPlayer->ForEachElement(s->soundId, action->mask, action->on, action->set);
    if (walked < info->sounds.count)
        Kit::Report("E2013062401:Some nodes are not available. Sound list might be broken.");
    walked = 0;
    for (ExPlaybackInfo* c = info->children.head; c; c = c->sibling, ++walked)
        ApplyAction(c, action, quantised, eventBlock);
    if (walked < info->children.count)
        Kit::Report("E2013062412:Some nodes are not available. Child info list might be broken.");
}

void ExPlaybackInfos::Pause(ExPlaybackInfo* info, bool on)
{
    if (!info || !info->soundPlayer)
        return;
    for (ExPlaybackSound* s = info->sounds.head; s; s = s->next)
        SoundPlayer_PausePlayback(*info->soundPlayer, s->soundId, on);
}

void ExPlaybackInfos::UpdateParameters(ExPlaybackInfo* info)
{
    if (!info)
        return;
    for (ExPlaybackSound* s = info->sounds.head; s && info->soundPlayer; s = s->next)
        info->soundPlayer->UpdatePlayback(s->soundId);
    if (info->sequence && info->sequence->set && info->player && info->player->set)
        info->sequence->set->CopyValues(*info->player->set);
    for (ExPlaybackInfo* c = info->children.head; c; c = c->sibling)
        UpdateParameters(c);
}

// Inputs: the info. State: its beat-sync record, sound nodes and children.
// Output: sound nodes of ended sounds and children with nothing left are
// freed; the count of what still lives below the info.
int ExPlaybackInfos::Update(ExPlaybackInfo* info)
{
    if (!info)
        return 0;
    info->timeMs = static_cast<std::int64_t>((criAtomEx_GetTimeMicro() - info->startUs) / 1000);
    if (info->beatSync)
        BeatSync::Tick(info->beatSync, info->timeMs);
    const std::int32_t sounds = info->sounds.count;
    for (std::int32_t i = 0; i < sounds; ++i) {
        ExPlaybackSound* s = info->sounds.PopFront();
        if (!s) {
            Kit::Report("E2011011401:Some nodes are not available. Sound list might be broken.");
            info->sounds.count = 0;
            break;
        }
        const int state = info->soundPlayer ? info->soundPlayer->GetPlaybackStatus(s->soundId) : kSoundStop;
        if (state == kSoundPreparing || state == kSoundPlaying)
            info->sounds.PushBack(s);
        else
            FreeSoundNode(s);
    }
    int live = 0;
    const std::int32_t children = info->children.count;
    for (std::int32_t i = 0; i < children; ++i) {
        ExPlaybackInfo* c = info->children.PopFront();
        if (!c) {
            Kit::Report("E2011071101:Some nodes are not available. Child info list might be broken.");
            info->children.count = 0;
            break;
        }
        const int below = Update(c);
        const bool running = c->sequence && Sequencer::Running(c->sequence);
        if (below == 0 && !running) {
            c->parent = nullptr;
            Free(c);
            continue;
        }
        info->children.PushBack(c);
        live += 1 + below;
    }
    return info->sounds.count + live;
}

void ExPlaybackInfos::FindByCue(ExPlaybackInfo* info, CueChain<ExPlaybackInfo, &ExPlaybackInfo::searchNext>* list,
                                const char* sheetName, std::int32_t index)
{
    if (!info || !list)
        return;
    const bool sameSheet = info->cue.sheet && sheetName && std::strcmp(info->cue.sheet->Name(), sheetName) == 0;
    if (sameSheet && CueIndexOf(info->cue) == index && !list->Contains(info))
        list->PushBack(info);
    for (ExPlaybackInfo* c = info->children.head; c; c = c->sibling)
        FindByCue(c, list, sheetName, index);
}

bool ExPlaybackInfos::AddCategory(ExPlaybackInfo* info, std::uint16_t index)
{
    if (!info)
        return false;
    for (std::int32_t i = 0; i < info->categorySlots; ++i) {
        if (info->categories[i] == index)
            return true;
        if (info->categories[i] == kNoCategory) {
            info->categories[i] = index;
            return true;
        }
    }
    return false;
}

void ExPlaybackInfos::ReleaseCategories(ExPlaybackInfo* info)
{
    if (!info)
        return;
    const std::uint32_t id = static_cast<std::uint32_t>(Id(info));
    for (std::int32_t i = 0; i < info->categorySlots; ++i) {
        const std::uint16_t index = info->categories[i];
        if (index == kNoCategory)
            continue;
        if (!(info->flags & kPlaybackPreview))
            criAtomExCategory_DecrementPlaybackCues(index, info->countedUnpaused, true, id);
        if (info->categoryState == kCategoryCounted)
            criAtomExCategory_ReleaseCueLimit(index, id);
        info->categories[i] = kNoCategory;
    }
    info->categoryState = kCategoryNone;
}

void ExPlaybackInfos::CategoryChange(ExPlaybackInfo* info, std::uint32_t oldFlags, std::uint32_t newFlags)
{
    if (!info || ((oldFlags ^ newFlags) & kPlaybackPreview) == 0)
        return;
    const std::uint32_t id = static_cast<std::uint32_t>(Id(info));
    const bool counting = !(newFlags & kPlaybackPreview);
    info->flags = newFlags;
    bool refused = false;
    for (std::int32_t i = 0; i < info->categorySlots; ++i) {
        const std::uint16_t index = info->categories[i];
        if (index == kNoCategory)
            continue;
        if (!counting) {
            criAtomExCategory_DecrementPlaybackCues(index, info->countedUnpaused, true, id);
            continue;
        }
        criAtomExCategory_IncrementPlaybackCues(index, info->countedUnpaused, true, id);
        refused |= !criAtomExCategory_AcquireCueLimit(index, {id, info->priority, info->keepOlder});
    }
    if (refused)
        Stop(info, false);
}
