/*
 * Keeps a linked list of sound banks, each with its own list of sounds, and turns play requests
 * into sounds on them. Play remaps the cue, finds its bank, stops lower groups and calls
 * BankStart, which applies the refusal checks and may recurse into chained cues and echoes. A
 * stopped sound stays linked until Update finds it finished or its bank is deleted. One lock
 * covers both lists: the helpers of the unnamed namespace leave it to their caller, and calls that
 * take it may nest. Startup comes first and Shutdown last.
 */
#include "sound/SoundManager.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "file/ArchiveBinder.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "sound/SoundCueSheet.h"
#include "sound/SoundDecibel.h"
#include "sound/SoundEnvEffect.h"
#include "sound/bgm/SoundState.h"
#include "sound/cSoundBank.h"
#include "sound/cSoundObj.h"
#include "sound/environment/SoundEnv.h"
#include "state/ProgressSceneHooks.h"
#include "state/StateFlags.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// One cue that RemapCue shifts; a bank with several such cues has a row for each.
struct RemapRow {
    const char* bank;
    std::int32_t cue;
};

constexpr RemapRow CueRemapTable[] = {
    {"et002c", 30},  {"et002c", 35},  {"et0024", 30},  {"et0024", 32},  {"et0024", 35},  {"et0024", 37},
    {"et0025", 30},  {"et0025", 31},  {"et0025", 32},  {"et0025", 33},  {"et0025", 35},  {"et0025", 37},
    {"et0026", 30},  {"et0026", 32},  {"et0026", 35},  {"et0026", 37},  {"et0027", 30},  {"et0027", 32},
    {"et0027", 35},  {"et0027", 37},  {"et0029", 12},  {"et0029", 35},  {"et0029", 37},  {"et120a", 4},
    {"et120a", 5},   {"et120a", 6},   {"et120a", 7},   {"et120a", 16},  {"et120a", 17},  {"et120a", 23},
    {"et120a", 24},  {"et120b", 0},   {"et120b", 1},   {"et120b", 2},   {"et120b", 3},   {"et120b", 4},
    {"et120b", 11},  {"et121a", 7},   {"et121a", 8},   {"et121a", 9},   {"et121a", 10},  {"et121d", 3},
    {"et121d", 6},   {"et121d", 8},   {"et121e", 15},  {"et1200", 50},  {"et1200", 51},  {"et1200", 52},
    {"et1200", 53},  {"et1200", 60},  {"et1200", 61},  {"et1200", 62},  {"et1200", 63},  {"et1202", 30},
    {"et1202", 31},  {"et1218", 0},   {"et1223", 11},  {"et1223", 15},  {"et1223", 30},  {"et1223", 35},
    {"et1223", 54},  {"et1223", 59},  {"et1223", 60},  {"et1223", 61},  {"et1223", 80},  {"et1223", 85},
    {"es010c", 10},  {"es0141", 0},   {"em0020", 235}, {"em0020", 236}, {"em0020", 300}, {"em0020", 305},
    {"em0060", 255}, {"em0060", 260}, {"em0070", 300}, {"em0070", 305}, {"em0080", 295}, {"em0080", 300},
    {"em0090", 350}, {"em0090", 351}, {"em0090", 360}, {"em0090", 361}, {"em0200", 280}, {"em0200", 285},
    {"em0300", 300}, {"em0300", 305}, {"em0400", 260}, {"em0400", 262}, {"em0400", 268}, {"em0400", 269},
    {"em0400", 270}, {"em0600", 305}, {"em0600", 306}, {"em0600", 328}, {"em0600", 330}, {"em0600", 350},
    {"em0600", 355}, {"wp000b", 30},  {"wp000b", 35},  {"wp000b", 50},  {"wp000b", 55},  {"wp0002", 30},
    {"wp0002", 35},  {"wp0003", 20},  {"wp0003", 21},  {"wp0003", 22},  {"wp0003", 25},  {"wp0003", 26},
    {"wp0004", 30},  {"wp0004", 35},  {"wp0009", 30},  {"wp0009", 35},  {"wp0033", 30},  {"wp0033", 35},
};
// Pins the row count, so a row lost or added by accident stops the build.
static_assert(sizeof CueRemapTable / sizeof CueRemapTable[0] == 114);

// The lowest spacing margin that still starts. With an interval of 40, a counter of 10 gives -30
// and starts, while a counter of 5 gives -35 and is refused.
constexpr std::int32_t kMarginFloor = -30;
// Applied once per copy and cumulative: the first echo plays at 0.71 of the volume and 15 later,
// the second at about 0.504 and 30 later.
constexpr float kEchoVolume = 0.71f;
constexpr float kEchoDelay = 15.0f;
// Chains and echoes come from the cue table; a table whose chain loops
// would otherwise recurse without end: one request starts at most this many.
constexpr int kMaxStartsPerRequest = 16;
constexpr std::uint32_t kRefusingAppFlag = 0x40000000u;
constexpr int kRefusingStateFlag = 9;
constexpr int kEchoAccessory = 1;
constexpr std::int32_t kDimRoom = 0x1a0;
constexpr float kDimRoomDb = -1.0f;
constexpr int kOsBackground = 1;
constexpr std::uint32_t kNameSize = cSoundBank::kNameSize;

cSoundBank* gFirst = nullptr;
cSoundBank* gLast = nullptr;
HwCriticalSection gLock;
CriFsBinderHn gCoreBinder = nullptr;
// Remembers that the focus pause was handed out, so that Update pauses and resumes the sounds once
// per change and not every frame.
bool gFocusPaused = false;
bool gStarted = false;
const char* gManagerStartupFailure = nullptr;
// Static storage, because StartupFailure returns a pointer into it after the start-up has
// returned.
char gManagerStartupFailureText[96];

// Notes why the start-up failed: the file and what went wrong with it.
void NoteStartupFailure(const char* file, const char* what)
{
    std::snprintf(gManagerStartupFailureText, sizeof gManagerStartupFailureText, "%s %s", file, what);
    gManagerStartupFailure = gManagerStartupFailureText;
}

// Atomic because it is read and written without the manager's lock. It holds 1 until Startup sets
// it from the game's language.
std::atomic<int> gVoiceLanguage{1};
SoundManager::Hooks gHooks;

// Takes the manager's lock once it is set up.
class Guard {
public:
    // Remembers whether the lock was taken, so that the destructor leaves exactly what was
    // entered. Guards nest (Play calls StopGroupsBelow, which takes its own), so the lock must be
    // re-enterable by the thread that holds it.
    Guard()
        : held_(gLock.IsInitialised())
    {
        if (held_)
            gLock.Enter();
    }
    ~Guard()
    {
        if (held_)
            gLock.Leave();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool held_;
};

bool DefaultRefuseEventCues()
{
    return (AppFlags().load() & kRefusingAppFlag) != 0 || IsStateFlag(kRefusingStateFlag) != 0;
}

int DefaultEchoCount()
{
    // The accessory and the player object are both checked before the player view is asked for;
    // without either there are no echoes.
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kEchoAccessory) == 0 || gPlayer == nullptr)
        return 0;
    const cPlayerView* player = MainPlayerView();
    return player != nullptr ? player->ActiveEchoes() : 0;
}

bool DefaultInBackground()
{
    return IsOsNotifySet(kOsBackground) != 0;
}

bool RefuseEventCues()
{
    // A hook that is set replaces the default test altogether; the two are not combined.
    return gHooks.refuseEventCues ? gHooks.refuseEventCues() : DefaultRefuseEventCues();
}

int EchoCount()
{
    return gHooks.echoCount ? gHooks.echoCount() : DefaultEchoCount();
}

bool InBackground()
{
    return gHooks.inBackground ? gHooks.inBackground() : DefaultInBackground();
}

void LinkBank(cSoundBank* bank)
{
    // Appends at the tail, so searches from gFirst meet the earliest registered bank first.
    bank->Prev() = gLast;
    bank->Next() = nullptr;
    if (gLast != nullptr)
        gLast->Next() = bank;
    else
        gFirst = bank;
    gLast = bank;
}

void UnlinkBank(cSoundBank* bank)
{
    // A bank without a neighbour on one side is an end of the list, so gFirst or gLast moves
    // instead. For a sole bank both become null.
    if (bank->Prev() != nullptr)
        bank->Prev()->Next() = bank->Next();
    else
        gFirst = bank->Next();
    if (bank->Next() != nullptr)
        bank->Next()->Prev() = bank->Prev();
    else
        gLast = bank->Prev();
    bank->Prev() = nullptr;
    bank->Next() = nullptr;
}

void DeleteBank(cSoundBank* bank)
{
    // Unlinked before it is freed, so that the list never holds a pointer to a deleted bank.
    UnlinkBank(bank);
    delete bank;
}

void LinkSound(cSoundBank& bank, cSoundObj* sound)
{
    // Appends at the tail, which keeps a bank's sounds in start order; FirstInstance depends on
    // this to return the oldest one.
    sound->Prev() = bank.LastSound();
    sound->Next() = nullptr;
    if (bank.LastSound() != nullptr)
        bank.LastSound()->Next() = sound;
    else
        bank.FirstSound() = sound;
    bank.LastSound() = sound;
}

void UnlinkSound(cSoundBank& bank, cSoundObj* sound)
{
    if (sound->Prev() != nullptr)
        sound->Prev()->Next() = sound->Next();
    else
        bank.FirstSound() = sound->Next();
    if (sound->Next() != nullptr)
        sound->Next()->Prev() = sound->Prev();
    else
        bank.LastSound() = sound->Prev();
    sound->Prev() = nullptr;
    sound->Next() = nullptr;
}

cSoundBank* BankOfBlock(const void* block)
{
    for (cSoundBank* b = gFirst; b != nullptr; b = b->Next())
        if (b->OwnsBlock(block))
            return b;
    return nullptr;
}

// Every live sound (player running, no stop asked) of the loaded banks.
template <class F>
void ForEachLive(bool skipDisabled, F&& visit)
{
    // The visitor must not unlink or delete the sound, since the loop reads its Next afterwards.
    // The stop calls pass false for skipDisabled so that they also reach sounds in disabled banks.
    for (cSoundBank* b = gFirst; b != nullptr; b = b->Next()) {
        if (!b->IsLoaded() || (skipDisabled && (b->Flags() & cSoundBank::kDisabled) != 0))
            continue;
        for (cSoundObj* s = b->FirstSound(); s != nullptr; s = s->Next())
            if (s->IsAlive())
                visit(*s);
    }
}

template <class F>
void ForEachLiveIn(cSoundBank& bank, F&& visit)
{
    for (cSoundObj* s = bank.FirstSound(); s != nullptr; s = s->Next())
        if (s->IsAlive())
            visit(*s);
}

// The live instances of one cue of a bank found by name; false without the
// bank (or when it is disabled and skipDisabled is set).
template <class F>
bool ForEachCueInstance(const char* name, std::int32_t cue, bool skipDisabled, F&& visit)
{
    // FindBank yields loaded banks only, so no separate test is needed here.
    cSoundBank* bank = SoundManager::FindBank(name);
    if (bank == nullptr || (skipDisabled && (bank->Flags() & cSoundBank::kDisabled) != 0))
        return false;
    ForEachLiveIn(*bank, [&](cSoundObj& s) {
        if (s.IsCue(cue))
            visit(s);
    });
    return true;
}

cSoundObj* FirstInstance(const char* name, std::int32_t cue)
{
    // Yields the oldest live instance, since sounds are linked in start order; null when the bank
    // is not found or the cue has none.
    cSoundObj* first = nullptr;
    ForEachCueInstance(name, cue, false, [&](cSoundObj& s) {
        if (first == nullptr)
            first = &s;
    });
    return first;
}

bool RecordOf(const char* name, std::int32_t cue, SdxCueRecord* out, cSoundBank** bank = nullptr)
{
    cSoundBank* b = SoundManager::FindBank(name);
    if (bank != nullptr)
        *bank = b;
    // A negative cue is rejected before the cast, which would turn -1 into a huge index. The bank
    // is reported even when the record is not found.
    return b != nullptr && cue >= 0 && b->Table().Record(static_cast<std::uint32_t>(cue), out);
}

// Tells how far the most recent instance of the cue is from its spacing interval: the smallest
// running counter minus the interval. With an interval of 20 and counters of 50 and 12 the margin
// is 12 - 20 = -8.
std::int32_t SpacingMargin(cSoundBank& bank, std::int32_t cue, const SdxCueRecord& record)
{
    if (record.interval == 0)
        return SoundPlayParam::kNoMargin;
    bool any = false;
    std::int32_t smallest = cSoundObj::kCounterStopped;
    ForEachLiveIn(bank, [&](cSoundObj& s) {
        // Instances whose counter is stopped do not take part in the spacing.
        if (!s.IsCue(cue) || s.SpacingCounter() == cSoundObj::kCounterStopped)
            return;
        if (!any || s.SpacingCounter() < smallest)
            smallest = s.SpacingCounter();
        any = true;
    });
    // No running counter means nothing to keep a distance from, so the cue starts with margin 0.
    // That differs from kNoMargin, which marks a cue without an interval.
    return any ? smallest - static_cast<std::int32_t>(record.interval) : 0;
}

// Declared ahead because Echo and BankStart call each other.
std::uint32_t BankStart(cSoundBank& bank, std::int32_t cue, SoundPlayParam& param, int& budget);

// Starts up to two quieter, later copies of the echo cue, for player voice banks only. The results
// are ignored: an echo that is refused does not affect the sound it follows.
void Echo(cSoundBank& bank, const SoundPlayParam& param, int& budget)
{
    if ((bank.Flags() & cSoundBank::kPlayerVoice) == 0)
        return;
    const int copies = EchoCount();
    if (copies <= 0)
        return;
    SoundPlayParam copy = param;
    for (int i = 0; i < copies && i < 2; ++i) {
        copy.volume *= kEchoVolume;
        copy.delay += kEchoDelay;
        // BankStart writes the spacing margin into the parameters it gets, so each start works on
        // its own copy while volume and delay build up in the other.
        SoundPlayParam start = copy;
        BankStart(bank, SoundManager::kEchoCue, start, budget);
    }
}

// Starts one cue and whatever it chains to, and returns the id of the first sound, or 0 when it is
// refused. The budget is shared by reference through the whole recursion, so chains and echoes of
// one request draw on the same count.
std::uint32_t BankStart(cSoundBank& bank, std::int32_t cue, SoundPlayParam& param, int& budget)
{
    if (budget <= 0 || (bank.Flags() & cSoundBank::kDisabled) != 0 || cue < 0)
        return 0;
    SdxCueRecord record{};
    if (!bank.Table().Record(static_cast<std::uint32_t>(cue), &record))
        return 0;
    const std::int32_t margin = SpacingMargin(bank, cue, record);
    // kNoMargin is tested by itself so that cues without an interval are never refused for
    // spacing.
    if (margin != SoundPlayParam::kNoMargin && margin < kMarginFloor)
        return 0;
    // Looping cues are exempt from the live limit. For the others the test is strict, so a count
    // equal to the limit still lets one more start.
    if ((record.flags & SdxFlags::kLooping) == 0 && SoundEnv::GetPlayingCount() > SoundManager::kLiveLimit)
        return 0;
    if ((record.flags & SdxFlags::kRefusedInEvents) != 0 && RefuseEventCues())
        return 0;
    param.spacingMargin = margin;
    // Counted before the start is tried, so a failed attempt uses up budget as well.
    --budget;
    cSoundObj* sound = new cSoundObj;
    if (!sound->Start(bank.Table(), bank.CueSheet(), cue, param, (bank.Flags() & cSoundBank::kSecondary) != 0)) {
        delete sound;
        return 0;
    }
    // Linked before the chain is followed, so that the spacing scan of a chained start already
    // sees this sound.
    LinkSound(bank, sound);
    const std::uint32_t id = sound->Id();
    // A negative value means no chain. The chained cue gets a copy of the parameters, including
    // any delay and volume, and its number is used as it stands without RemapCue. If it is
    // refused, the first sound keeps playing and its id is still returned.
    if (record.chainedCue >= 0) {
        SoundPlayParam chained = param;
        if (BankStart(bank, record.chainedCue, chained, budget) != 0)
            Echo(bank, param, budget);
    }
    return id;
}

// The room pack's cue tables a room uses: both of an "r000" pair, else the
// one of the voice language (falling back to the first).
int RoomBlocks(const cDatPack& pack, void* blocks[2], std::uint32_t sizes[2])
{
    // Returns how many blocks were filled in, 0 when the pack has no cue table. The choice depends
    // on the current voice language, so later calls with the same pack find the same banks only
    // while the language is unchanged.
    void* first = pack.FindByExt("sdx", 0);
    if (first == nullptr)
        return 0;
    const std::uint32_t firstSize = pack.SizeByExt("sdx", 0);
    // One byte longer than the field and zeroed, so the owner name is terminated even when it
    // fills the field. A block too short to hold the field leaves it empty.
    char owner[SdxTable::kOwnerSize + 1] = {};
    if (firstSize >= 0x08 + SdxTable::kOwnerSize)
        std::memcpy(owner, static_cast<const char*>(first) + 0x08, SdxTable::kOwnerSize);
    if (std::strstr(owner, "r000") != nullptr) {
        blocks[0] = first;
        sizes[0] = firstSize;
        blocks[1] = pack.FindByExt("sdx", 1);
        sizes[1] = pack.SizeByExt("sdx", 1);
        return blocks[1] != nullptr ? 2 : 1;
    }
    // Language 0 uses the second table and every other value the first.
    const int index = SoundManager::GetVoiceLanguage() == 0 ? 1 : 0;
    void* chosen = pack.FindByExt("sdx", index);
    if (chosen == nullptr) {
        blocks[0] = first;
        sizes[0] = firstSize;
    } else {
        blocks[0] = chosen;
        sizes[0] = pack.SizeByExt("sdx", index);
    }
    return 1;
}

// Asks every sound to stop with no fade, whether live or not. The objects stay linked, so the bank
// still counts as having sounds until Update removes them.
void StopBankNow(cSoundBank& bank)
{
    for (cSoundObj* s = bank.FirstSound(); s != nullptr; s = s->Next())
        s->Stop(0.0f);
}

// "room" names the current room's bank.
// Written by hand: the room's per-frame queries resolve it several times.
void ResolveName(const char* name, char out[kNameSize])
{
    std::size_t k = 0;
    const auto put = [&](char c) {
        // Characters beyond the buffer are dropped, keeping the last byte for the terminator.
        if (k + 1 < kNameSize)
            out[k++] = c;
    };
    if (std::strcmp(name, "room") == 0) {
        // "r%03x", then "_jp" for the first voice language.
        unsigned room = static_cast<unsigned>(ProgressRoomId());
        // The digits are collected lowest first and written out backwards. Room 0x1a0 is stored as
        // '0', 'a', '1' and gives "r1a0", or "r1a0_jp" for language 0. Eight places hold any
        // 32-bit value.
        char digits[8];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[room & 15u];
            room >>= 4;
        } while (room != 0);
        // Pads to three digits, so room 0 gives "r000"; the do loop has already produced its
        // single zero.
        while (n < 3)
            digits[n++] = '0';
        put('r');
        while (n > 0)
            put(digits[--n]);
        if (SoundManager::GetVoiceLanguage() == 0)
            for (const char* s = "_jp"; *s != 0; ++s)
                put(*s);
    } else {
        for (const char* s = name; *s != 0; ++s)
            put(*s);
    }
    out[k] = 0;
}

} // namespace

bool SoundManager::Startup()
{
    gManagerStartupFailure = nullptr;
    // Set up before anything can fail, so the lock exists even after a failed start-up and
    // Shutdown can delete it.
    gLock.Init();
    Hw::ArchiveBinder* slot = Hw::FindArchiveSlotFor(kCoreWaveBank);
    if (slot == nullptr) {
        HwDebugPrint("SoundManager: %s not found", kCoreWaveBank);
        NoteStartupFailure(kCoreWaveBank, "not found");
        return false;
    }
    // Kept because Register hands it to each new bank; it must be set before the settings file is
    // registered through it.
    gCoreBinder = slot->GetBinder();
    if (!criAtomEx_RegisterAcfFile(gCoreBinder, kCoreSettings, nullptr, 0)) {
        HwDebugPrint("SoundManager: %s does not register", kCoreSettings);
        NoteStartupFailure(kCoreSettings, criAtomEx_IsInitialized() ? "does not register"
                                                                    : "does not register: the cue runtime did not start");
        return false;
    }
    // Runs after the settings are registered because it attaches a bus setting and reads the
    // default reverb from them.
    SoundEnvEffect::Startup();
    gFocusPaused = false;
    gVoiceLanguage.store(GetLanguage() == 0 ? 0 : 1);
    gStarted = true;
    return true;
}

// Runs the frame: handles the focus pause, deletes banks that are no longer loaded, then updates
// or removes each sound. While the game is in the background it returns early, so no sound is
// updated or removed until the focus is back.
void SoundManager::Update()
{
    Guard guard;
    if (InBackground()) {
        if (!gFocusPaused) {
            ForEachLive(false, [](cSoundObj& s) { s.SetFocusPaused(true); });
            gFocusPaused = true;
        }
        return;
    }
    if (gFocusPaused) {
        ForEachLive(false, [](cSoundObj& s) { s.SetFocusPaused(false); });
        gFocusPaused = false;
    }
    for (cSoundBank* b = gFirst; b != nullptr;) {
        // Taken before the bank may be deleted, since its own link is gone afterwards. The sound
        // loop does the same.
        cSoundBank* nextBank = b->Next();
        if (!b->IsLoaded()) {
            DeleteBank(b);
            b = nextBank;
            continue;
        }
        for (cSoundObj* s = b->FirstSound(); s != nullptr;) {
            cSoundObj* next = s->Next();
            if (!s->IsFinished()) {
                s->Update();
            } else {
                // The end action needs the sound intact, so it runs before the sound is unlinked
                // and deleted.
                s->EndAction();
                UnlinkSound(*b, s);
                delete s;
            }
            s = next;
        }
        b = nextBank;
    }
}

void SoundManager::FollowSources()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.FollowSource(); });
}

void SoundManager::Shutdown()
{
    {
        // The inner block ends the guard before the lock is deleted; otherwise the guard would
        // leave a lock that no longer exists.
        Guard guard;
        while (gFirst != nullptr)
            DeleteBank(gFirst);
        gCoreBinder = nullptr;
        gStarted = false;
        gFocusPaused = false;
    }
    gLock.Delete();
}

bool SoundManager::IsStarted()
{
    return gStarted;
}

const char* SoundManager::StartupFailure()
{
    return gManagerStartupFailure;
}

void SoundManager::UpdateRoomVolume()
{
    // Written on every call, so leaving the dim room restores the full level. In that room -1 dB
    // gives a scale of about 0.891.
    SoundEnv::SetSeMasterScale(ProgressRoomId() == kDimRoom ? DecibelToLinear(kDimRoomDb) : 1.0f);
}

// For callers that make several calls as one step or keep a pointer from FindBank or BankAt, which
// take no lock themselves. Does nothing while the lock is not set up; each call needs its Unlock.
void SoundManager::Lock()
{
    if (gLock.IsInitialised())
        gLock.Enter();
}

void SoundManager::Unlock()
{
    if (gLock.IsInitialised())
        gLock.Leave();
}

// Returns 1 when the block has a bank afterwards, including one registered earlier, and 0 for a
// null block or a failed creation.
int SoundManager::Register(void* block, std::uint32_t size, std::int32_t kind)
{
    if (block == nullptr)
        return 0;
    Guard guard;
    // Searched under the same guard that links the new bank, so two threads cannot both register
    // one block.
    if (BankOfBlock(block) != nullptr)
        return 1;
    cSoundBank* bank = new cSoundBank;
    if (!bank->Create(block, size, kind, nullptr, gCoreBinder)) {
        delete bank;
        return 0;
    }
    LinkBank(bank);
    return 1;
}

void SoundManager::Unregister(const void* block)
{
    if (block == nullptr)
        return;
    Guard guard;
    if (cSoundBank* bank = BankOfBlock(block))
        DeleteBank(bank);
}

void SoundManager::DropRange(const void* start, std::size_t length)
{
    const void* end = static_cast<const char*>(start) + length;
    for (cSoundBank* b = gFirst; b != nullptr;) {
        cSoundBank* next = b->Next();
        if (b->BlockIn(start, end))
            DeleteBank(b);
        b = next;
    }
}

// Prefers the table of the voice language and falls back to the first. A pack without a cue table
// counts as success and returns 1, whereas RegisterRoomBanks returns 0 for it.
int SoundManager::RegisterObjectBank(const cDatPack& pack, std::int32_t kind)
{
    int index = GetVoiceLanguage() == 0 ? 1 : 0;
    if (pack.FindByExt("sdx", index) == nullptr)
        index = 0;
    void* block = pack.FindByExt("sdx", index);
    if (block == nullptr)
        return 1;
    return Register(block, pack.SizeByExt("sdx", index), kind);
}

void SoundManager::UnregisterObjectBank(const cDatPack& pack)
{
    Unregister(pack.FindByExt("sdx", 0));
}

int SoundManager::RegisterRoomBanks(const cDatPack& pack)
{
    void* blocks[2] = {};
    std::uint32_t sizes[2] = {};
    const int n = RoomBlocks(pack, blocks, sizes);
    if (n == 0)
        return 0;
    // The result is that of the first block alone; a second bank that fails to register is not
    // reported.
    const int result = Register(blocks[0], sizes[0], SdxTable::kRoom);
    if (n == 2)
        Register(blocks[1], sizes[1], SdxTable::kRoom);
    return result;
}

// First step of taking a room's banks down: the sounds are stopped and the banks disabled, so
// BankStart refuses new ones. RoomBanksIdle then tells when Update has removed the sounds, after
// which UnregisterRoomBanks can delete the banks.
void SoundManager::ReleaseRoomBanks(const cDatPack& pack)
{
    void* blocks[2] = {};
    std::uint32_t sizes[2] = {};
    const int n = RoomBlocks(pack, blocks, sizes);
    Guard guard;
    for (int i = 0; i < n; ++i) {
        if (cSoundBank* bank = BankOfBlock(blocks[i])) {
            StopBankNow(*bank);
            bank->SetFlags(cSoundBank::kDisabled);
        }
    }
}

int SoundManager::RoomBanksIdle(const cDatPack& pack)
{
    void* blocks[2] = {};
    std::uint32_t sizes[2] = {};
    const int n = RoomBlocks(pack, blocks, sizes);
    Guard guard;
    for (int i = 0; i < n; ++i) {
        const cSoundBank* bank = BankOfBlock(blocks[i]);
        // A block without a registered bank counts as idle. HasSounds also covers sounds that are
        // stopping, not just live ones.
        if (bank != nullptr && bank->HasSounds())
            return 0;
    }
    return 1;
}

void SoundManager::UnregisterRoomBanks(const cDatPack& pack)
{
    void* blocks[2] = {};
    std::uint32_t sizes[2] = {};
    const int n = RoomBlocks(pack, blocks, sizes);
    // Each call takes the lock for itself and ignores a block that has no bank.
    for (int i = 0; i < n; ++i)
        Unregister(blocks[i]);
}

// Returns the earliest registered loaded bank that matches, or null. The pointer is good only
// until the bank is deleted, so callers hold the lock while they use it.
cSoundBank* SoundManager::FindBank(const char* name)
{
    if (name == nullptr)
        return nullptr;
    char wanted[kNameSize];
    ResolveName(name, wanted);
    for (cSoundBank* b = gFirst; b != nullptr; b = b->Next())
        if (b->Matches(wanted) && b->IsLoaded())
            return b;
    return nullptr;
}

// Deletes the loaded banks that do not outlive a room and lets the sounds of the kept ones decide
// through StopAtRoomEnd. Banks that are not loaded are passed over here; Update deletes them.
void SoundManager::EndScene()
{
    Guard guard;
    for (cSoundBank* b = gFirst; b != nullptr;) {
        cSoundBank* next = b->Next();
        if (b->IsLoaded()) {
            if (!b->IsKeptAtRoomEnd()) {
                DeleteBank(b);
            } else {
                ForEachLiveIn(*b, [](cSoundObj& s) { s.StopAtRoomEnd(); });
            }
        }
        b = next;
    }
}

// Returns the id of the sound started for the cue itself, not of its chain or echoes, or 0 when
// nothing started.
std::uint32_t SoundManager::Play(const char* bank, std::int32_t cue, const SoundPlayParam& param)
{
    if (bank == nullptr)
        return 0;
    Guard guard;
    // Remapped first, so that the record, stop group and spacing all belong to the cue that is
    // really played. The name is compared as given, before "room" is resolved.
    cue = RemapCue(bank, cue);
    cSoundBank* b = FindBank(bank);
    SdxCueRecord record{};
    if (b == nullptr || cue < 0 || !b->Table().Record(static_cast<std::uint32_t>(cue), &record))
        return 0;
    // Happens before BankStart makes its checks, so lower groups are stopped even if the new sound
    // is then refused.
    if (record.stopGroup != 0)
        StopGroupsBelow(record.stopGroup, kGroupStopFrames);
    // A copy, because the caller's parameters are const and BankStart records the spacing margin
    // in them.
    SoundPlayParam request = param;
    int budget = kMaxStartsPerRequest;
    const std::uint32_t id = BankStart(*b, cue, request, budget);
    // Uses what is left of the same budget, so a long chain can leave no room for echoes.
    if (id != 0)
        Echo(*b, request, budget);
    return id;
}

std::uint32_t SoundManager::StartPrepared(const char* bank, std::int32_t cue)
{
    Guard guard;
    // Only the oldest live instance is released; others of the same cue keep their hold.
    cSoundObj* first = FirstInstance(bank, cue);
    if (first == nullptr)
        return 0;
    first->ReleaseStartHold();
    return first->Id();
}

int SoundManager::IsPlaying(std::uint32_t selector)
{
    Guard guard;
    int found = 0;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.Matches(selector))
            found = 1;
    });
    return found;
}

void SoundManager::Fade(std::uint32_t selector, float target, float frames, float start)
{
    Guard guard;
    // Disabled banks are skipped, so a fade cannot act on sounds of a room that is being released.
    // Stop passes false and does reach them.
    ForEachLive(true, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.Fade(target, frames, start);
    });
}

void SoundManager::Stop(std::uint32_t selector, float frames)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.Stop(frames);
    });
}

void SoundManager::StopOnObject(const cObj* object, float frames)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.FollowsObject(object))
            s.Stop(frames);
    });
}

void SoundManager::StopGroupsBelow(std::int32_t group, float frames)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        const std::int32_t g = s.StopGroup();
        // Group 0 takes no part. A call with group 3 stops sounds of groups 1 and 2 and leaves
        // those of 0 and 3 alone.
        if (g != 0 && g < group)
            s.Stop(frames);
    });
}

void SoundManager::HoldFor(std::uint32_t selector, float frames)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.HoldFor(frames);
    });
}

void SoundManager::DetachObject(const cObj* object)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.FollowsObject(object))
            s.Detach();
    });
}

void SoundManager::SetNearFactor(std::uint32_t selector, float value)
{
    Guard guard;
    ForEachLive(true, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.SetNearFactor(value);
    });
}

void SoundManager::SetAisac(std::uint32_t selector, const char* control, float value)
{
    Guard guard;
    ForEachLive(true, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.SetAisac(control, value);
    });
}

void SoundManager::SetPosition(std::uint32_t selector, const D3DXVECTOR4* position, float distanceOverride)
{
    Guard guard;
    ForEachLive(true, [&](cSoundObj& s) {
        if (s.Matches(selector))
            s.SetPosition(position, distanceOverride);
    });
}

void SoundManager::PauseClass()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.PauseClass(); });
}

void SoundManager::ResumeClass()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.ResumeClass(); });
}

void SoundManager::HoldClass2()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.HoldClass2(); });
}

void SoundManager::ReleaseClass2()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.ReleaseClass2(); });
}

void SoundManager::StopHeld()
{
    Guard guard;
    ForEachLive(false, [](cSoundObj& s) { s.StopIfHeld(); });
}

void SoundManager::SetMuted(int on)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) { s.SetMuted(on != 0); });
}

void SoundManager::StopTagged(std::int32_t tag)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        const std::uint32_t o = s.Options();
        // The tag value counts only when the sound is marked as tagged. Sounds with the keep
        // option survive this call but not StopTaggedAll, which leaves that test out.
        if ((o & cSoundObj::kTagged) != 0 && (o & cSoundObj::kKeepOnStopTagged) == 0 && s.Tag() == tag)
            s.Stop(0.0f);
    });
}

void SoundManager::StopTaggedAll(std::int32_t tag)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if ((s.Options() & cSoundObj::kTagged) != 0 && s.Tag() == tag)
            s.Stop(0.0f);
    });
}

void SoundManager::StopLoopingTagged(std::int32_t tag)
{
    Guard guard;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.IsActiveLoop() && (s.Options() & cSoundObj::kTagged) != 0 && s.Tag() == tag)
            s.Stop(0.0f);
    });
}

void SoundManager::FadeCue(const char* bank, std::int32_t cue, float target, float frames, float start)
{
    Guard guard;
    ForEachCueInstance(bank, cue, true, [&](cSoundObj& s) { s.Fade(target, frames, start); });
}

void SoundManager::StopCue(const char* bank, std::int32_t cue, float frames)
{
    Guard guard;
    ForEachCueInstance(bank, cue, false, [&](cSoundObj& s) { s.Stop(frames); });
}

void SoundManager::StopCueOnObject(const char* bank, std::int32_t cue, const cObj* object, float frames)
{
    Guard guard;
    ForEachCueInstance(bank, cue, false, [&](cSoundObj& s) {
        if (s.FollowsObject(object))
            s.Stop(frames);
    });
}

void SoundManager::SetRestoreOnEnd(const char* bank, std::int32_t cue, float frames, float value)
{
    Guard guard;
    ForEachCueInstance(bank, cue, true, [&](cSoundObj& s) { s.SetRestoreOnEnd(frames, value); });
}

void SoundManager::SetAisacOnObject(const char* bank, std::int32_t cue, const cObj* object, const char* control,
                                    float value)
{
    Guard guard;
    ForEachCueInstance(bank, cue, true, [&](cSoundObj& s) {
        if (s.FollowsObject(object))
            s.SetAisac(control, value);
    });
}

float SoundManager::GetMaxDistance(const char* bank, std::int32_t cue)
{
    Guard guard;
    SdxCueRecord record{};
    // An unknown bank or cue gives the default distance, so callers need no separate check.
    return RecordOf(bank, cue, &record) ? record.maxDistance : kDefaultMaxDistance;
}

std::int32_t SoundManager::GetPlayedFrames(const char* bank, std::int32_t cue)
{
    Guard guard;
    const cSoundObj* first = FirstInstance(bank, cue);
    return first != nullptr ? first->GetPlayedFrames() : -1;
}

void SoundManager::GetPlayedFramesOf(const char* bank, const std::int32_t* cues, int count, std::int32_t* out)
{
    Guard guard;
    // Resolved once for all cues, which saves building the room name for each. Both arrays must
    // have count entries; a cue without a live instance, or an unknown bank, gives -1.
    cSoundBank* b = FindBank(bank);
    for (int i = 0; i < count; ++i) {
        const cSoundObj* first = nullptr;
        if (b != nullptr)
            ForEachLiveIn(*b, [&](cSoundObj& s) {
                if (first == nullptr && s.IsCue(cues[i]))
                    first = &s;
            });
        out[i] = first != nullptr ? first->GetPlayedFrames() : -1;
    }
}

float SoundManager::GetPlayedMs(const char* bank, std::int32_t cue)
{
    Guard guard;
    const cSoundObj* first = FirstInstance(bank, cue);
    return first != nullptr ? first->GetPlayedMs() : -1.0f;
}

int SoundManager::CueExists(const char* bank, std::int32_t cue)
{
    SdxCueRecord record{};
    return RecordOf(bank, cue, &record) ? 1 : 0;
}

int SoundManager::IsLoopCue(const char* bank, std::int32_t cue)
{
    SdxCueRecord record{};
    return RecordOf(bank, cue, &record) && (record.flags & SdxFlags::kLooping) != 0 ? 1 : 0;
}

int SoundManager::IsCueNameMissing(const char* bank, std::int32_t cue)
{
    cSoundBank* b = nullptr;
    SdxCueRecord record{};
    // An unknown bank or cue returns 0, not 1: only an existing record whose name is absent or not
    // in the cue sheet is reported as missing.
    if (!RecordOf(bank, cue, &record, &b))
        return 0;
    const char* name = b->Table().Name(static_cast<std::uint32_t>(cue));
    return name == nullptr || b->CueSheet()->IsCueNameMissing(name) ? 1 : 0;
}

int SoundManager::IsCueHeld(const char* bank, std::int32_t cue)
{
    Guard guard;
    const cSoundObj* first = FirstInstance(bank, cue);
    return first != nullptr && (first->PauseBits() & cSoundObj::kStartHold) != 0 ? 1 : 0;
}

int SoundManager::IsCuePrepared(const char* bank, std::int32_t cue)
{
    Guard guard;
    const cSoundObj* first = FirstInstance(bank, cue);
    // Being held is not enough: the player must also be running, which is what sets this apart
    // from IsCueHeld.
    return first != nullptr && (first->PauseBits() & cSoundObj::kStartHold) != 0 && first->IsPlayerPlaying() ? 1
                                                                                                            : 0;
}

int SoundManager::IsCuePlaying(const char* bank, std::int32_t cue)
{
    Guard guard;
    return FirstInstance(bank, cue) != nullptr ? 1 : 0;
}

double SoundManager::GetPlayedMsById(std::uint32_t id)
{
    // Selector values that can stand for several sounds are turned away, as this query is about
    // one id.
    if (id == kSelectNone || id == kSelectAll || id == kSelectTaggedLoops || (id & kSelectInvert) != 0)
        return -1.0;
    Guard guard;
    double ms = -1.0;
    ForEachLive(false, [&](cSoundObj& s) {
        // The negative start value doubles as "not found yet", so the search keeps the first
        // match.
        if (ms < 0.0 && s.Id() == id)
            ms = s.GetPlayedMs();
    });
    return ms;
}

int SoundManager::CountSounds()
{
    Guard guard;
    int n = 0;
    ForEachLive(false, [&](cSoundObj&) { ++n; });
    return n;
}

int SoundManager::CountActiveLoops()
{
    Guard guard;
    int n = 0;
    ForEachLive(false, [&](cSoundObj& s) {
        if (s.IsActiveLoop())
            ++n;
    });
    return n;
}

int SoundManager::CountBanks()
{
    int n = 0;
    for (cSoundBank* b = gFirst; b != nullptr; b = b->Next())
        if (b->IsLoaded())
            ++n;
    return n;
}

// Indexes the loaded banks only, matching CountBanks. With loaded, unloaded, loaded banks, n = 1
// gives the third, because n is counted down just for loaded ones. Null when n is negative or too
// large.
cSoundBank* SoundManager::BankAt(int n)
{
    for (cSoundBank* b = gFirst; b != nullptr; b = b->Next())
        if (b->IsLoaded() && n-- == 0)
            return b;
    return nullptr;
}

int SoundManager::GetVoiceLanguage()
{
    return gVoiceLanguage.load();
}

void SoundManager::SetVoiceLanguage(int language)
{
    gVoiceLanguage.store(language);
}

// Shifts listed cues by kRemapStep unless the voice language is 1. Play applies this itself; the
// calls that look up live cues use the number they are given.
std::int32_t SoundManager::RemapCue(const char* bank, std::int32_t cue)
{
    if (bank == nullptr || *bank == '\0' || GetVoiceLanguage() == 1)
        return cue;
    for (const RemapRow& row : CueRemapTable)
        if (row.cue == cue && std::strstr(row.bank, bank) != nullptr)
            return cue + kRemapStep;
    return cue;
}

CriFsBinderHn SoundManager::CoreBinder()
{
    return gCoreBinder;
}

int SoundManager::GetStateMode()
{
    return SoundState::GetMusicEffectWord();
}

void SoundManager::SetStateMode(int mode)
{
    SoundState::SetMusicEffectWord(mode);
}

bool SoundManager::IsNoPauseState()
{
    return SoundState::Test(SoundState::kPause);
}

bool SoundManager::IsPitchLocked(const cObj* source)
{
    return gHooks.pitchLocked ? gHooks.pitchLocked(source) : false;
}

void SoundManager::SetHooks(const Hooks& hooks)
{
    // Replaces the whole set at once; a hook left empty goes back to the built-in default.
    gHooks = hooks;
}
