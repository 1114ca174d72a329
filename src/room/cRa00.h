#pragma once
// Room 0xa00, the chapter map: the map pieces switched to show how far the
// story has gone, the two markers moved onto the chapter's place, the
// chapter's map event (soft event n for chapter n), the chapter-title
// banner, then the chapter menu for the same chapter. Three trigger rows
// start its tasks; the map event's four hooks set the pieces up.

#include "event/EventHookTables.h"
#include "scene/cRoom.h"

#include <cstdint>

class cRa00 : public cRoom {
public:
    static constexpr int kRoom = 0xa00;
    static constexpr int kRows = 20;
    static constexpr int kMissionStart = 3456;
    static constexpr int kStageIn = 3457;
    static constexpr int kMapEventBegin = 3458;
    static constexpr int kMapEventEnd = 3459;
    static constexpr int kChapterJump = 3460;
    // The flags under their registered names.
    static constexpr int SCE_STAGE_IN = kStageIn, SCE_MAP_EVENT_BEGIN = kMapEventBegin,
                         SCE_MAP_EVENT_END = kMapEventEnd;
    static constexpr std::uint32_t kMapOver = 0x78000000u;
    static constexpr std::uint32_t kEventPlayed = 0x10000000u;
    static constexpr int kBannerMessage = 100;
    static constexpr int kEventOptions = 512;

    // The map pieces and markers (gimmick ids) and the banner's object.
    static constexpr std::uint32_t kGm0a00 = 0x50a00, kGm0a01 = 0x50a01, kGm0a02 = 0x50a02, kGm0a03 = 0x50a03,
                                   kGm0a04 = 0x50a04, kGm0a05 = 0x50a05, kGm0a06 = 0x50a06, kGm0a07 = 0x50a07,
                                   kGm0a08 = 0x50a08, kGm0a09 = 0x50a09, kGm0a0d = 0x50a0d, kGm0a0e = 0x50a0e,
                                   kGm1000 = 0x51000, kGm1003 = 0x51003, kEt1300 = 0x61300;

    // One row of the map event table: the soft event, two chapter numbers
    // kept with it, the rest 0.
    struct cMapEventRow {
        std::int32_t words[16];
    };
    static const cMapEventRow MapEventTable[kRows];
    // The row of an entry point 0-19 whose event is not -1; null otherwise.
    static const cMapEventRow* RowOf(int entryPoint);

    struct cMapState {
        std::uint32_t mapFlags = 0;
        const cMapEventRow* mapEntry = nullptr;
    };
    static cMapState state;

    const char* ClassName() const override { return "cRa00"; }
    void BeginLoad() override;
    int IsReady() override;
    void Start() override;
    void Update() override;
    void Release() override;

    // The room's flag names: group 0, then group 1.
    static void RegisterFlagNames();

    void StageInTask(int);
    void MapEventTask(int);
    void ChapterJumpTask(int);

    // Command 100 of gm1000: unless the entry point is 0, the chapter menu.
    static void SkipToChapterMenu();

    static void MapEventStart(EventHookContext context);
    static void MapEventFrame(EventHookContext context);
    static void MapEventMessage(int cut, float frame, int value);
    static void MapEventEnd(EventHookContext context);
    // The hooks' work for event n (the current event's number).
    static void ShowPieces(int n);
    // The frame hook's work: event 10 lights gm0a05 as it reaches cut 3;
    // event 18 puts the map away past frame 320 of cut 3.
    static void EventFrame(int n, EventHookContext context);
    static void EndEvent(int n);
    // The event's hook rows' options (every soft event 0-18).
    static EventHooks Hooks();
};
