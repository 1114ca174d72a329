#include "cue/CriAtomExSoundObject.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CueWork.h"
#include "cue/ParameterSet.h"
#include "cue/SoundVoice.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <memory>
#include <new>

struct criAtomExSoundObject {
    criAtomExSoundObject* next = nullptr;
    // The allocation the object lives in when the user allocator gave it.
    void* ownedWork = nullptr;
    CueChain<CriAtomExPlayerObj, &CriAtomExPlayerObj::objectNext> players;
    ParameterSet* set = nullptr;
    SoundVoiceGroup* groups = nullptr;
    std::int32_t groupCount = 0;
};

namespace {

constexpr int kSetEntries = 55, kSetAisacs = 8;

struct cObjects {
    int references = 0;
    CueChain<criAtomExSoundObject, &criAtomExSoundObject::next> list;
};
cObjects gObjects;

struct cLayout {
    std::size_t record, set, groups, total;
    std::int32_t groupCount;
};

cLayout Layout(const CriAtomExSoundObjectConfig& c)
{
    cLayout l{};
    l.record = CueWorkRound(sizeof(criAtomExSoundObject));
    l.set = CueWorkRound(ParameterSet::WorkSize(kSetEntries, kSetAisacs, criAtomEx_GetConfig().categories_per_playback));
    l.groupCount = c.word == 1 ? SoundVoice::GroupCount() : 0;
    l.groups = CueWorkRound(sizeof(SoundVoiceGroup) * std::size_t(l.groupCount > 0 ? l.groupCount : 0));
    l.total = l.record + l.set + l.groups + kCueWorkAlignment;
    return l;
}

void StopIfPlaying(CriAtomExPlayerObj* player)
{
    const int s = player->status;
    if (s == CRIATOMEXPLAYER_STATUS_PREP || s == CRIATOMEXPLAYER_STATUS_PLAYING)
        criAtomExPlayer_StopWithoutReleaseTime(player);
}

void Leave(criAtomExSoundObject* object, CriAtomExPlayerObj* player)
{
    object->players.Remove(player);
    player->soundObject = nullptr;
    if (player->set)
        player->set->SetOuter(nullptr);
    player->soundPlayer.Context().groups = nullptr;
    player->soundPlayer.Context().groupCount = 0;
}

// False with the texts of the caller when the player is not the object's.
bool Delete(criAtomExSoundObject* object, CriAtomExPlayerObj* player)
{
    StopIfPlaying(player);
    if (player->soundObject != object) {
        Kit::Report(player->soundObject ? "E2013061217:The player has been added to an other sound object."
                                        : "E2013061216:The player has not been added to any sound object.");
        return false;
    }
    Leave(object, player);
    return true;
}

void DestroyObject(criAtomExSoundObject* object)
{
    while (CriAtomExPlayerObj* p = object->players.head)
        Leave(object, p);
    gObjects.list.Remove(object);
    if (object->set)
        object->set->Destroy();
    void* owned = object->ownedWork;
    object->~criAtomExSoundObject();
    if (owned)
        criAtom_Free(owned);
}

} // namespace

std::int32_t criAtomExSoundObject_CalculateWorkSize(const CriAtomExSoundObjectConfig* config)
{
    const CriAtomExSoundObjectConfig c = config ? *config : CriAtomExSoundObjectConfig{};
    return static_cast<std::int32_t>(Layout(c).total);
}

CriAtomExSoundObjectHn criAtomExSoundObject_Create(const CriAtomExSoundObjectConfig* config, void* work,
                                                   std::int32_t workSize)
{
    if (gObjects.references == 0) {
        Kit::ReportReason("E2013060700", -6);
        return nullptr;
    }
    const CriAtomExSoundObjectConfig c = config ? *config : CriAtomExSoundObjectConfig{};
    const cLayout l = Layout(c);
    bool owned = false;
    if (!work) {
        work = criAtom_Allocate(static_cast<std::uint32_t>(l.total));
        owned = work != nullptr;
        workSize = static_cast<std::int32_t>(l.total);
    }
    void* at = work;
    std::size_t space = workSize > 0 ? static_cast<std::size_t>(workSize) : 0;
    if (!work || space < l.total || !std::align(kCueWorkAlignment, l.total - kCueWorkAlignment, at, space)) {
        Kit::ReportReason("E2013060701", -3);
        if (owned)
            criAtom_Free(work);
        return nullptr;
    }
    std::memset(at, 0, l.total - kCueWorkAlignment);
    auto* base = static_cast<std::uint8_t*>(at);
    auto* object = new (base) criAtomExSoundObject();
    object->ownedWork = owned ? work : nullptr;
    object->set = ParameterSet::Construct(kSetEntries, kSetAisacs, criAtomEx_GetConfig().categories_per_playback,
                                          base + l.record, l.set);
    if (l.groupCount > 0) {
        object->groups = reinterpret_cast<SoundVoiceGroup*>(base + l.record + l.set);
        for (std::int32_t i = 0; i < l.groupCount; ++i) {
            const SoundVoiceGroup* global = SoundVoice::GlobalGroup(i);
            object->groups[i] = SoundVoiceGroup{global ? global->limit : 0, 0};
        }
        object->groupCount = l.groupCount;
    }
    criAtomEx_Lock();
    gObjects.list.PushBack(object);
    criAtomEx_Unlock();
    return object;
}

void criAtomExSoundObject_Destroy(CriAtomExSoundObjectHn object)
{
    if (gObjects.references == 0) {
        Kit::ReportReason("E2013060702", -6);
        return;
    }
    if (!object) {
        Kit::ReportReason("E2013060703", -2);
        return;
    }
    criAtomEx_Lock();
    for (CriAtomExPlayerObj* p = object->players.head; p; p = p->objectNext)
        StopIfPlaying(p);
    DestroyObject(object);
    criAtomEx_Unlock();
}

void criAtomExSoundObject_AddPlayer(CriAtomExSoundObjectHn object, CriAtomExPlayerObj* player)
{
    if (gObjects.references == 0) {
        Kit::ReportReason("E2013061200", -6);
        return;
    }
    if (!object || !player) {
        Kit::ReportReason(object ? "E2013061202" : "E2013061201", -2);
        return;
    }
    criAtomEx_Lock();
    StopIfPlaying(player);
    if (player->soundObject) {
        Kit::Report("E2013061212:A player can not be added to multiple sound objects.");
        Kit::Report("E2013061253:Failed to add the player to the sound object.");
    } else {
        object->players.PushBack(player);
        player->soundObject = object;
        if (player->set)
            player->set->SetOuter(object->set);
        player->soundPlayer.Context().groups = object->groups;
        player->soundPlayer.Context().groupCount = object->groupCount;
    }
    criAtomEx_Unlock();
}

void criAtomExSoundObject_DeletePlayer(CriAtomExSoundObjectHn object, CriAtomExPlayerObj* player)
{
    if (gObjects.references == 0) {
        Kit::ReportReason("E2013061203", -6);
        return;
    }
    if (!object || !player) {
        Kit::ReportReason(object ? "E2013061205" : "E2013061204", -2);
        return;
    }
    criAtomEx_Lock();
    if (!Delete(object, player))
        Kit::Report("E2013061218:Failed to delete the player from the sound object.");
    criAtomEx_Unlock();
}

void criAtomExSoundObject_DeleteAllPlayers(CriAtomExSoundObjectHn object)
{
    if (gObjects.references == 0) {
        Kit::ReportReason("E2013061206", -6);
        return;
    }
    if (!object) {
        Kit::ReportReason("E2013061207", -2);
        return;
    }
    criAtomEx_Lock();
    for (std::int32_t n = object->players.count; n > 0; --n) {
        CriAtomExPlayerObj* p = object->players.head;
        if (!p || !Delete(object, p)) {
            Kit::Report("E2013061219:Failed to delete a player from the sound object.");
            break;
        }
    }
    criAtomEx_Unlock();
}

ParameterSet* criAtomExSoundObject_GetParameterSet(CriAtomExSoundObjectHn object)
{
    return object ? object->set : nullptr;
}

std::int32_t criAtomExSoundObject_GetNumPlayers(CriAtomExSoundObjectHn object)
{
    return object ? object->players.count : 0;
}

bool ExSoundObject_Initialize()
{
    ++gObjects.references;
    return true;
}

void ExSoundObject_Finalize()
{
    if (gObjects.references == 0 || --gObjects.references > 0)
        return;
    while (criAtomExSoundObject* object = gObjects.list.head)
        DestroyObject(object);
}

CriAtomExPlayerObj* ExSoundObject_FirstPlayer(CriAtomExSoundObjectHn object)
{
    return object ? object->players.head : nullptr;
}

void ExSoundObject_RemovePlayer(CriAtomExPlayerObj* player)
{
    if (player && player->soundObject)
        Leave(player->soundObject, player);
}
