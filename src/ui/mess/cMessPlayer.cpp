/*
 * Shows the page of a message whose section and frame range match the selectors given by
 * SetSelector, instead of turning pages on input. Update repeats UpdateStep, so that checking the
 * page, selecting another and running its codes can happen within one call. A shown page then
 * rests in kPageEnd until the selectors leave its range. The end of the file fills the scene's
 * subtitle calls during static initialization.
 */
#include "ui/mess/cMessPlayer.h"

#include "hw/app/GameFlags.h"
#include "scene/MessFileSync.h"
#include "scene/SceneHudCalls.h"
#include "ui/mess/MessCodes.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/MessPath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSubtitleUpdateLimit = 64;
constexpr float kSubtitleColour[3] = {200.0f, 200.0f, 190.0f};

} // namespace

cMessPlayer& cMessPlayer::Instance()
{
    static cMessPlayer player;
    return player;
}

void cMessPlayer::Setup()
{
    sectionSelector_ = frameSelector_ = 0;
    registered_ = false;
    CreatePageList();
    // The base Init rebuilds just the base part of the object, so the members of this class are
    // set here by hand, and inherited values such as baseColour_ and priority_ must be written
    // after it.
    Init();
    baseColour_[0] = 68.0f, baseColour_[1] = 38.0f, baseColour_[2] = 3.0f;
    eventData_ = nullptr;
    x_ = y_ = 0;
    optionA_ = optionB_ = 1;
    priority_ = 0;
    mode_ = 0;
}

void cMessPlayer::Init(void* owner)
{
    cMessPlayerHud::Init(owner);
    forced_ = false;
    const int subtitle = MessSubtitleLanguage();
    // -1 keeps the line setting as it is; otherwise language 0 turns compact lines on and the
    // others turn them off.
    if (subtitle != -1)
        SetCompactLines(subtitle == 0);
}

int cMessPlayer::Play(int id)
{
    return PlayAt(id, 0, static_cast<int>(kAnchorY), 1, 1);
}

int cMessPlayer::PlayAt(int id, int x, int y, int optionA, int optionB)
{
    if (id == kNoMessId) {
        Stop();
        return 0;
    }
    // An id holds the kind in its top 4 bits, the file number in the next 12 and the text in the
    // low 16: 0x30050002 is kind 3, number 5, text 2.
    const int kind = static_cast<int>(static_cast<std::uint32_t>(id) >> 28);
    const int number = (id >> 16) & 0xFFF;
    // Tested before anything is changed, so an unknown file leaves the current subtitle as it was.
    if (MessDataManager::Find(kind, number) == nullptr)
        return 0;
    anchorX_ = static_cast<float>(x);
    anchorY_ = static_cast<float>(y);
    optionA_ = optionA;
    optionB_ = optionB;
    // In mode -1 SetupScale keeps the anchors set above and UpdateWindow opens no window.
    positionMode_ = -1;
    ReleaseEffects();
    id_ = id;
    if (Load() == 0)
        return 0;
    std::copy(kSubtitleColour, kSubtitleColour + 3, colour_);
    iconSpacing_ = 3.0f;
    lineGap_ = -6.0f;
    pageGlyphCounter_ = lineCounter_ = 0;
    position_ = pageStart_ = 0;
    delay_ = framesPerCode_ = 0;
    pageNumber_ = 0;
    nextId_ = kNoMessId;
    state_ = kPageEnd;
    flags_ = kActive | kCentreH | kCentreV | kInputIgnored;
    alpha_ = 1.0f;
    // Nothing matched yet: the first update selects the page.
    matchedLabel_ = -1;
    // An empty range: any frame selector is above -1 or below 0, so CheckPage turns the page
    // whatever the section selector holds.
    lowFrame_ = 0;
    highFrame_ = -1;
    Update();
    return 1;
}

int cMessPlayer::PlayEventDataAt(const void* data, std::size_t size, int event, int x, int y, int optionA,
                                 int optionB)
{
    eventData_ = data;
    if (MessDataManager::RegisterData(kMessEvent, event, data, size) == 0)
        return 0;
    x_ = x, y_ = y;
    optionA_ = optionA, optionB_ = optionB;
    // Event 5 gives 0x30050000, which is text 0 of the event's file.
    eventId_ = static_cast<int>(static_cast<std::uint32_t>(kMessEvent) << 28 | (static_cast<std::uint32_t>(event) & 0xFFFu) << 16);
    registered_ = true;
    return PlayAt(eventId_, x, y, optionA, optionB);
}

int cMessPlayer::PlayEventData(const void* data, std::size_t size, int event)
{
    return PlayEventDataAt(data, size, event, 0, static_cast<int>(kAnchorY), 1, 1);
}

int cMessPlayer::PlayRoomEvent(int room, int n)
{
    if (MessDataManager::IsReady(kMessRoomEvent, room) == 0)
        return 0;
    x_ = 0, y_ = static_cast<int>(kAnchorY);
    optionA_ = optionB_ = 1;
    eventId_ = MessDataManager::MakeId(kMessRoomEvent, room, n);
    registered_ = true;
    return PlayAt(eventId_, 0, static_cast<int>(kAnchorY), 1, 1);
}

void cMessPlayer::Stop()
{
    ReleaseEffects();
    id_ = kNoMessId;
    state_ = kIdle;
}

void cMessPlayer::StopEvent()
{
    Stop();
    // Room-event files are not released here, only the block registered as an event. Stop runs
    // first, so the glyphs are gone before their file.
    if (registered_ && eventId_ != kNoMessId &&
        static_cast<int>(static_cast<std::uint32_t>(eventId_) >> 28) == kMessEvent)
        MessDataManager::Release(kMessEvent, (eventId_ >> 16) & 0xFFF);
    registered_ = false;
    eventId_ = kNoMessId;
}

void cMessPlayer::SetSelector(int section, float frame)
{
    sectionSelector_ = section;
    const float t = std::trunc(frame);
    // Event frame 12.7 is stored as 13. The limits keep the cast within int and leave room for the
    // + 1; 2147483520 is the largest float below 2^31.
    frameSelector_ = t >= 2147483520.0f ? INT_MAX : t <= -2147483648.0f ? INT_MIN + 1 : static_cast<int>(t) + 1;
}

void cMessPlayer::Update()
{
    if (id_ == kNoMessId || GameFlags::Test(2, GameFlags::kMenuPause))
        return;
    // UpdateStep answers 1 while more can be done this frame. A new message takes four steps: page
    // end, page turn, typing, and a check that now matches. The limit ends the loop if pages keep
    // failing the check.
    for (int i = 0; i < kSubtitleUpdateLimit && UpdateStep() != 0; ++i) {
    }
}

int cMessPlayer::UpdateStep()
{
    switch (state_) {
    case kIdle:
        state_ = kTyping;
        [[fallthrough]];
    case kTyping:
        while (position_ < codeCount_) {
            // PlayAt sets framesPerCode_ to 0, so the delay stays 0 and a whole page is laid out
            // in one call.
            if (delay_ > 0) {
                --delay_;
                return 0;
            }
            ExecuteCode();
            if (state_ == kPageEnd)
                break;
        }
        if (position_ >= codeCount_)
            state_ = kPageEnd;
        return state_ == kPageEnd ? 1 : 0;
    case kPageEnd:
        CheckPage();
        return state_ == kPageTurn ? 1 : 0;
    case kPageTurn:
        SelectPage();
        return state_ == kTyping ? 1 : 0;
    default:
        return 0;
    }
}

void cMessPlayer::CheckPage()
{
    if (matchedLabel_ != sectionSelector_ || frameSelector_ > highFrame_ || frameSelector_ < lowFrame_) {
        ReleaseEffects();
        state_ = kPageTurn;
    }
}

void cMessPlayer::SelectPage()
{
    // Without a matching page the state stays kPageTurn, so each update searches again and nothing
    // is shown in the gap between two timed pages.
    if (!FindSection() || !FindTimedPage())
        return;
    SetupScale();
    forced_ = false;
    pageStart_ = position_;
    lineCounter_ = 0;
    LayoutPage();
    state_ = kTyping;
}

bool cMessPlayer::FindSection()
{
    for (std::uint32_t p = 0; p < codeCount_;) {
        const std::uint16_t c = CodeAt(p);
        if (c == MessCode::kSection && p + 1 < codeCount_ && CodeAt(p + 1) == sectionSelector_) {
            matchedLabel_ = sectionSelector_;
            // Left on the section's operand, where FindTimedPage expects it.
            position_ = p + 1;
            return true;
        }
        // Operands are stepped over, so a value that equals a code is not taken for one.
        p += 1 + MessCode::Operands(c);
    }
    return false;
}

std::uint32_t cMessPlayer::PageStartBefore(std::uint32_t at) const
{
    std::uint32_t start = 0;
    // Codes vary in length and cannot be read backwards, so the walk starts at 0 and remembers the
    // position after the last page end before `at`.
    for (std::uint32_t p = 0; p < at;) {
        const std::uint16_t c = CodeAt(p);
        p += 1 + MessCode::Operands(c);
        if (c == MessCode::kPageEnd)
            start = p;
    }
    return start;
}

bool cMessPlayer::FindTimedPage()
{
    // The scan starts after the section's operand.
    for (std::uint32_t p = position_ + 1; p < codeCount_;) {
        const std::uint16_t c = CodeAt(p);
        // Another section's label ends the search; a repeated label of the same section does not.
        if (c == MessCode::kSection && CodeAt(p + 1) != matchedLabel_)
            return false;
        if (c == MessCode::kTimedPage && p + 2 < codeCount_) {
            lowFrame_ = CodeAt(p + 1);
            highFrame_ = CodeAt(p + 2);
            // Both ends belong to the range. Operands 10 and 50 match selectors 10 to 50, which
            // are event frames 9 to 49.
            if (lowFrame_ <= frameSelector_ && frameSelector_ <= highFrame_) {
                // The timing code stands inside its page, so the page's start is looked up behind
                // it, and leading line breaks are skipped.
                std::uint32_t start = PageStartBefore(p);
                while (start < codeCount_ && CodeAt(start) == MessCode::kNewLine)
                    ++start;
                position_ = start;
                return true;
            }
        }
        p += 1 + MessCode::Operands(c);
    }
    return false;
}

bool cMessPlayer::LineShown() const
{
    if (!cMessPlayerHud::LineShown())
        return false;
    if (MessSubtitlesOn() != 0)
        return true;
    const int language = GetTextLanguage();
    // With subtitles off, text still shows in languages 1 and 2 from the page's kForced code on;
    // SelectPage clears the mark for the next page.
    return forced_ && (language == 1 || language == 2);
}

int cMessPlayer::ExecuteCode()
{
    if (CodeAt(position_) == MessCode::kForced) {
        forced_ = true;
        ++position_;
        delay_ = framesPerCode_;
        return 1;
    }
    return cMessPlayerHud::ExecuteCode();
}

void cMessPlayer::LayoutLine()
{
    float size = size_, jitter = jitter_, w = 0.0f, h = 0.0f;
    int glyphs = 0;
    MeasureLine(position_, &size, &jitter, &w, &h, &glyphs);
    // Centring uses the page's width, so the lines of a page share one left edge.
    penX_ = (flags_ & kCentreH) != 0 ? anchorX_ - pageWidth_ / 2.0f : anchorX_;
    lineAdvance_ = lineGap_ + h;
}

void cMessPlayer::ReleaseTextures()
{
    ReleaseEffects();
    pages_.clear();
    pages_.shrink_to_fit();
    // Cleared with the memory, so that CreatePageList reserves the list again.
    pageList_ = false;
}

namespace {

static_assert(kMessageFileKind == kMessEvent, "the subtitles' message kind is the event kind");

// The scene's subtitle player (scene/SceneHudCalls.h).
[[maybe_unused]] const bool gSceneSubtitleCalls = [] {
    // The lambdas call Instance when they run, so filling the table does not yet build the player.
    cSceneHudCalls& calls = SceneHudCalls();
    calls.subtitlePlay = [](std::uint32_t messageId) { cMessPlayer::Instance().Play(static_cast<MessId>(messageId)); };
    calls.subtitleShows = [](int kind, std::uint32_t number) {
        const cMessPlayer& p = cMessPlayer::Instance();
        return p.GetId() != kNoMessId && p.GetKind() == kind && static_cast<std::uint32_t>(p.GetNumber()) == number
                   ? 1
                   : 0;
    };
    calls.subtitleSetSelector = [](int section, float value) { cMessPlayer::Instance().SetSelector(section, value); };
    calls.subtitleStop = [] { cMessPlayer::Instance().Stop(); };
    return true;
}();

} // namespace
