/*
 * Plays, fades and stops sounds as the records of an event's sound track come due. Each Update
 * silences the event's sounds if the clock has jumped, starts the next cue in held form, then
 * fires the due records, where a play releases the held cue if there is one. Both steps must
 * arrive at the same bank name and cue for that to work. Low-numbered cues from the event's own
 * bank are also entered in a voice watch, which is shared by every unit of this type and published
 * again after each change.
 */
#include "event/units/SeUnit.h"

#include "event/EventSystem.h"
#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "file/ObjectId.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "state/WeaponSetState.h"
#include "sound/EventSoundApi.h"
#include "sound/SoundPlayParam.h"

#include <cstdio>
#include <cstring>

using namespace SeLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;
using EventLayout::LoadU32;

namespace {

constexpr const char kUnknownBank[] = "不明";
constexpr std::uint32_t kSelectorBase = 0x1000000;
constexpr std::uint32_t kGlobalSelector = 0xffff00;
// The frame counter stops while the game is paused by a menu.
constexpr std::uint32_t kMenuPauseBit = 0x200;

// The voice watch, published whole for the frame end after every change.
Hw::cEventSoundSync gWatch;

void PublishWatch() { EventVoiceWatch().Publish(gWatch); }

std::uint32_t U32At(const EventRecord& r, std::size_t at) { return LoadU32(r.Data() + at); }
std::int32_t S32At(const EventRecord& r, std::size_t at) { return LoadS32(r.Data() + at); }
float F32At(const EventRecord& r, std::size_t at) { return LoadF32(r.Data() + at); }

bool UsesSeTrack() { return gGameProgress.voiceSelection != 0; }

} // namespace

// Bit 0 is the top bit of the first word: n 33 tests 0x40000000 in word 1. The array's length is
// not known here, so the caller must keep n inside it.
int TestBitMsbFirst(const std::uint32_t* words, int n)
{
    if (words == nullptr || n < 0)
        return 0;
    return (words[n / 32] & (0x80000000u >> (n % 32))) != 0 ? 1 : 0;
}

// A range test, so it relies on the numeric order of the type codes: a new code placed between
// kFadeTag and kMixLevel would fire after a skip too.
int SeUnit::FiresAfterSkip(const EventRecord& record) const
{
    const int type = static_cast<std::int8_t>(record.Data()[kType]);
    return type >= kFadeTag && type <= kMixLevel ? 1 : 0;
}

int SeUnit::Kind() const { return module_->GetKind(); }
int SeUnit::Number() const { return module_->GetNumber(); }

// Returns 1 with the bank's name in out, or 0 with a placeholder there, so out can be printed
// either way but names a bank only on 1.
int SeUnit::BuildBankName(char* out, std::size_t size, const EventRecord& record, int kind, int number,
                          bool alternative)
{
    const std::int32_t id = S32At(record, kBankId);
    // Stays -1 for each case that yields no name, which leads to the placeholder at the end.
    int n = -1;
    switch (S32At(record, kBankKind)) {
    case 0:
        n = std::snprintf(out, size, "core");
        break;
    case 1:
        // Only the low 12 bits of the id are used: 0x1203 gives r203, or r203_jp for the
        // alternative bank.
        n = std::snprintf(out, size, alternative ? "r%03x_jp" : "r%03x", static_cast<unsigned>(id) & 0xfff);
        break;
    case 2: {
        ObjId object = id;
        // The player actor's id stands for whichever character is being played, so the bank
        // follows PlayerCharacterKind; other ids go through the usual remapping.
        if (id == EventLayout::kPlayerActor)
            object = PlayerCharacterKind == 1 ? 0x10020 : PlayerCharacterKind == 2 ? 0x10023 : 0x10000;
        else
            object = RemapObjectId(id);
        // The 1 is not a length, just a positive value that passes the check at the end.
        n = MakeObjectName(out, size, object) != 0 ? 1 : -1;
        break;
    }
    case 3:
        // Only events of kind 0 have a bank of this sort, named by the low byte of the number:
        // 0x13 gives ev13.
        if (kind == 0)
            n = std::snprintf(out, size, alternative ? "ev%02x_jp" : "ev%02x", static_cast<unsigned>(number) & 0xff);
        break;
    default:
        break;
    }
    // snprintf returns the length it wanted to write, so a result of size or more means the name
    // was cut short, and it is refused.
    if (n > 0 && static_cast<std::size_t>(n) < size)
        return 1;
    std::snprintf(out, size, "%s", kUnknownBank);
    return 0;
}

// The two extra cue fields count only when the record has the per-character flag. The callers take
// -1 as no sound for this character.
std::int32_t SeUnit::ChooseSeCue(const EventRecord& record)
{
    if ((U32At(record, kFlags) & kPerCharacter) == 0)
        return S32At(record, kCue);
    if (PlayerCharacterKind == 1)
        return S32At(record, kCueKind1);
    if (PlayerCharacterKind == 2)
        return S32At(record, kCueKind2);
    return S32At(record, kCue);
}

// Packs the event key above the one-byte tag, so equal tags in different events stay apart: key
// 0x12 and tag 5 give 0x1001205. A global tag 5 gives 0x1ffff05 in every event. Tag 0 gives 0,
// which means there is no group to address.
std::uint32_t SeUnit::GetSeRecordSelector(const EventRecord& record, int kind, int number)
{
    const std::uint32_t tag = record.Data()[kTag];
    if (tag == 0)
        return 0;
    if ((U32At(record, kFlags) & kGlobalTag) != 0)
        return kSelectorBase + (kGlobalSelector | tag);
    return kSelectorBase + ((static_cast<std::uint32_t>(MakeEventSoundKey(kind, number)) << 8) + tag);
}

// Init has to come first, as part and source are written only under a condition and otherwise keep
// what it left. Without a module there is no actor lookup, so the source is not set.
void SeUnit::FillPlayParam(SoundPlayParam* param, const EventRecord& record, int kind, int number,
                           const Module* module)
{
    param->Init();
    const std::uint32_t flags = U32At(record, kFlags);
    param->flags = SoundPlayParam::kTagged | ((flags & kKeepTagged) != 0 ? SoundPlayParam::kKeepOnStopTagged : 0);
    param->volume = (flags & kHasVolume) != 0 ? F32At(record, kVolume) : 1.0f;
    if ((flags & kHasPart) != 0)
        param->part = S32At(record, kPart);
    param->soundId = GetSeRecordSelector(record, kind, number);
    // Marks the sound as belonging to this event, while soundId is the finer group of the record's
    // tag. Update and End pass the same key when they stop the event's sounds.
    param->tag = MakeEventSoundKey(kind, number);
    if (module != nullptr)
        param->source = module->FindActor(S32At(record, kSourceId), S32At(record, kSourceIndex));
}

// Cues below the result are watched as voices: by default 0, 1 and 2. A result of 0 leaves no cue
// from 0 up to be watched.
int SeUnit::VoiceThreshold(int number)
{
    switch (number) {
    case 0x11:
    case 0x42: return 0;
    case 0x13: return 5;
    case 0x2a:
    case 0x71: return 4;
    default: return 3;
    }
}

int SeUnit::IsSeBankCueReady(const EventRecord& record, int kind, int number)
{
    if (static_cast<std::int8_t>(record.Data()[kType]) != kPlay)
        return 0;
    char bank[kBankNameSize];
    if (BuildBankName(bank, sizeof bank, record, kind, number, !UsesSeTrack()) == 0)
        return 0;
    return GetEventUnitServices().BankHasCue(bank, S32At(record, kCue));
}

// Starts a cue held before its record is due. It needs only the event's kind and number, not a
// running module, and a cue already playing is not started twice.
void SeUnit::PrestartCue(const EventRecord& record, int kind, int number)
{
    char bank[kBankNameSize];
    if (BuildBankName(bank, sizeof bank, record, kind, number, !UsesSeTrack()) == 0)
        return;
    const std::int32_t cue = ChooseSeCue(record);
    EventUnitServices& s = GetEventUnitServices();
    if (cue == -1 || s.IsCuePlaying(bank, cue) != 0)
        return;
    SoundPlayParam param;
    FillPlayParam(&param, record, kind, number, nullptr);
    param.flags |= SoundPlayParam::kStartHeld;
    s.PlaySe(bank, cue, param);
}

// Answers 1 when there is no bank name or no cue as well: nothing will play then, so nobody has to
// wait for it.
int SeUnit::IsCueReady(const EventRecord& record, int kind, int number)
{
    char bank[kBankNameSize];
    if (BuildBankName(bank, sizeof bank, record, kind, number, !UsesSeTrack()) == 0)
        return 1;
    const std::int32_t cue = ChooseSeCue(record);
    return cue == -1 || GetEventUnitServices().IsCueSoundReady(bank, cue) != 0 ? 1 : 0;
}

// Can be const because the watch lives at file scope rather than in the unit; a reset from one
// unit therefore clears a voice that another has entered.
void SeUnit::ResetVoiceWatch() const
{
    gWatch.bank[0] = 0;
    gWatch.cue = -1;
    gWatch.frameCount = -1;
    gWatch.lastSyncTime = -1.0;
    gWatch.soundHandle = -1;
    PublishWatch();
}

void SeUnit::Setup()
{
    NameUnit();
    ResetVoiceWatch();
}

void SeUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(track_));
    ResetVoiceWatch();
    if (module_->Env().IsBackground() == 0)
        GetEventUnitServices().StopEventStartCues();
}

void SeUnit::Update()
{
    NameUnit();
    // Must come before the next two steps: sounds they start carry the same event key and would be
    // stopped along with the old ones.
    if (module_->Env().WasRepositioned() != 0)
        GetEventUnitServices().StopEventSounds(MakeEventSoundKey(Kind(), Number()));
    PrepareNext();
    FireDue();
    PlayerCutVoice();
    // Runs after FireDue, so a voice entered this frame with count 0 already stands at 1 when
    // Update returns, unless the count is paused.
    if (IsOsNotifySet(1) == 0 && !GameFlags::Test(2, kMenuPauseBit)) {
        ++gWatch.frameCount;
        PublishWatch();
    }
}

// Holds one cue at a time: it looks from the first record ahead for a play record whose bank has
// the cue, and stops there even if that cue needs no start.
void SeUnit::PrepareNext()
{
    const EventTrack* track = module_->GetTrack(track_);
    const int first = FindFirstAhead(track, EventLayout::kCameraActor, 0);
    if (first < 0)
        return;
    for (int i = first; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0 || IsSeBankCueReady(r, Kind(), Number()) == 0)
            continue;
        char bank[kBankNameSize];
        BuildSeBankName(bank, sizeof bank, r, Kind(), Number());
        const std::int32_t cue = ChooseSeCue(r);
        EventUnitServices& s = GetEventUnitServices();
        // The same record stays next for many frames, and without this test its cue would be
        // started again on each of them.
        if (cue != -1 && s.IsCuePlaying(bank, cue) == 0) {
            SoundPlayParam param;
            FillSePlayParam(&param, r);
            param.flags |= SoundPlayParam::kStartHeld;
            s.PlaySe(bank, cue, param);
        }
        return;
    }
}

void SeUnit::FireDue()
{
    const EventTrack* track = module_->GetTrack(track_);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0)
            Dispatch(r);
    }
}

void SeUnit::Dispatch(const EventRecord& record)
{
    EventUnitServices& s = GetEventUnitServices();
    // Read for every type, though some cases below use none of these three; the cue field's low 16
    // bits double as the area or mix number.
    const float level = F32At(record, kLevel);
    const float frames = F32At(record, kFrames);
    const int area = S32At(record, kCue) & 0xffff;
    switch (static_cast<std::int8_t>(record.Data()[kType])) {
    case kPlay:
        PlayRecord(record);
        break;
    case kFadeTag: {
        const std::uint32_t selector = GetSeRecordSelector(record, Kind(), Number());
        if (selector == 0)
            break;
        // A level under kSilentLevel is treated as a stop that takes the same number of frames,
        // rather than a fade that leaves a silent sound running. The cue fade below follows the
        // same rule.
        if (level >= kSilentLevel)
            s.FadeBySelector(selector, level, frames, kFromCurrent);
        else
            s.StopBySelector(selector, frames);
        break;
    }
    case kFadeCue: {
        char bank[kBankNameSize];
        const std::int32_t cue = ChooseSeCue(record);
        if (BuildSeBankName(bank, sizeof bank, record, Kind(), Number()) == 0 || cue == -1)
            break;
        if (level >= kSilentLevel)
            s.FadeCue(bank, cue, level, frames, kFromCurrent);
        else
            s.StopCue(bank, cue, frames);
        break;
    }
    case kAreaOn:
    case kAreaOff:
        s.AreaSetLevel(SceneManager::GetRoomId(), area, record.Data()[kType] == kAreaOn ? 1 : 0, -1.0f,
                       kFromCurrent);
        break;
    case kAreaLevel:
        s.AreaSetLevelTo(SceneManager::GetRoomId(), area, level, frames, kFromCurrent);
        break;
    case kMixLevel:
    // Both types set the mix level; the second also fades the music over the same frames, to a
    // level from its own field.
    case kMixAndMusic:
        s.SetMixLevel(area, level, frames, kFromCurrent, 0.0f);
        if (record.Data()[kType] == kMixAndMusic)
            s.BgmFade(1, F32At(record, kMusicLevel), frames, kFromCurrent, 0.0f);
        break;
    default:
        break;
    }
}

void SeUnit::PlayRecord(const EventRecord& record)
{
    char bank[kBankNameSize];
    if (BuildSeBankName(bank, sizeof bank, record, Kind(), Number()) == 0)
        return;
    const std::int32_t cue = ChooseSeCue(record);
    if (cue == -1)
        return;
    EventUnitServices& s = GetEventUnitServices();
    // A held cue is released instead of played anew. If the bank lacks the cue or nothing was
    // held, 0 leads to a fresh start below.
    std::uint32_t sound = s.BankHasCue(bank, cue) != 0 ? s.ReleaseHeld(bank, cue) : 0;
    if (sound == 0) {
        SoundPlayParam param;
        FillSePlayParam(&param, record);
        sound = s.PlaySe(bank, cue, param);
    }
    HwDebugPrint("[Se] cue %d of bank %s started", cue, bank);
    const std::int32_t bankKind = S32At(record, kBankKind);
    // Only a sound that really started, from the event's own bank and below the threshold,
    // replaces the watched voice.
    if (bankKind == 3 && sound != 0 && cue < VoiceThreshold(Number())) {
        // Copies the full size of the watch's field, so kBankNameSize must not be smaller than it.
        // The last byte is then forced to 0 in case the name was longer.
        std::memcpy(gWatch.bank, bank, sizeof gWatch.bank);
        gWatch.bank[sizeof gWatch.bank - 1] = 0;
        gWatch.cue = cue;
        gWatch.frameCount = 0;
        gWatch.lastSyncTime = -1.0;
        gWatch.soundHandle = static_cast<int>(sound);
        PublishWatch();
    }
    const std::uint32_t flags = U32At(record, kFlags);
    if ((flags & kHasFader) != 0)
        s.SetCueFader(bank, cue, F32At(record, kFaderTarget), F32At(record, kFaderFrames));
    // The control gets half the clock's step: a step of 2 gives 1.0, a step of 1 gives 0.5.
    if ((flags & kFollowSpeed) != 0)
        s.SetAisac(sound, "speed", module_->Env().GetStep() * 0.5f);
    // Three cues of the core bank bring a vibration with them: 55 and 56 start pattern A, 57
    // starts pattern B.
    if (bankKind == 0 && (cue == 55 || cue == 56))
        module_->Vib().StartSoundPattern(VibUnit::kPatternA, record);
    else if (bankKind == 0 && cue == 57)
        module_->Vib().StartSoundPattern(VibUnit::kPatternB, record);
}

// Plays a fixed voice on the player in cuts of one camera type, with no record in the track behind
// it.
void SeUnit::PlayerCutVoice()
{
    cGameObj* player = SceneManager::GetPlayerObject();
    const CameraCutSet* cuts = module_->GetCutSet();
    const int cut = module_->Env().GetCut();
    if (player == nullptr || cuts == nullptr || cuts->GetEntryType(0, cut, 0) != kPlayerCutCameraType)
        return;
    // A stand-alone record header for the current cut and a fixed frame lets the ordinary time
    // test decide the moment. It has no data behind the header, so it may only go to calls that
    // read the header.
    std::uint8_t header[EventLayout::kRecordHeaderBytes] = {};
    EventLayout::StoreS32(header + EventLayout::kActorId, EventLayout::kCameraActor);
    EventLayout::StoreS32(header + EventLayout::kCut, cut);
    EventLayout::StoreS32(header + EventLayout::kFrame, kPlayerCutFrame);
    if (IsRecordTime(EventRecord(header), 0) != 0)
        GetEventUnitServices().PlaySeOnObject("pl0010", kPlayerCutCue, player, -1);
}

void SeUnit::End()
{
    NameUnit();
    // Unlike the stop in Update, this asks only for the prepared sounds under the event's key.
    GetEventUnitServices().StopPreparedEventSounds(MakeEventSoundKey(Kind(), Number()));
}
