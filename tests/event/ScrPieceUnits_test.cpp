// The background piece units inside a Module: fades over four channels
// (length 0 jumps, the start alpha ahead of the first record, a fifth target
// ignored), and the room piece mask rebuilt from the reached hide and show
// records, by piece, tens and hundreds.

#include "GameRecorder.h"

#include "event/units/ScrPieceUnits.h"
#include "scene/RoomPieceMask.h"

using namespace unittest;

namespace {

namespace sl = ScrLayout;
constexpr int kScrHideSlot = 7, kScrAlphaSlot = 8;
constexpr int kRoom = 0x12c;

// A negative objectId clears the has-object byte, and the record then applies to its whole key and
// not to one piece.
Body Alpha(std::int32_t objectId, std::int32_t key, float from, float to, std::int32_t length)
{
    Body b(sl::kAlphaRecordBytes);
    b.Put(sl::kHasObject, std::uint8_t(objectId >= 0 ? 1 : 0)).Put(sl::kObjectId, objectId).Put(sl::kKey, key);
    b.Put(sl::kStartAlpha, from).Put(sl::kEndAlpha, to).Put(sl::kLength, length);
    return b;
}

// Mode and level are passed through unchecked, so a test can also send values the unit does not
// know.
Body Hide(std::int32_t mode, std::int16_t level, std::uint16_t piece, std::int32_t room = kRoom)
{
    Body b(sl::kHideRecordBytes);
    b.Put(sl::kMode, mode).Put(sl::kRoomKey, room).Put(sl::kLevel, level).Put(sl::kPiece, piece);
    return b;
}

// Passes 1 as the room's own answer: a hidden piece turns it into 0, and a piece the mask does not
// touch gives it back.
int Visible(int piece, int room = kRoom) { return RoomPieceMask::Apply(room, piece, 1); }

class ScrAlphaUnitTest : public GameUnitTest {
protected:
    // operator[] adds a 0 for a target that was never written, so this cannot prove that a write
    // is missing. The fifth-target test uses count for that.
    float AlphaOf(int objectId, int key) { return game.alpha[std::make_pair(objectId, key)]; }
};

TEST_F(ScrAlphaUnitTest, FadesRunBetweenTheirAlphasAndALength0Jumps)
{
    // Set before the track plays, because the channel takes the piece's current alpha as its base
    // when it is set up.
    game.alpha[std::make_pair(5, 3)] = 0.8f;
    PlayTrack({60}, kScrAlphaSlot,
              {CamRec(0, 10, Alpha(5, 3, 1.0f, 0.0f, 20)), CamRec(0, 40, Alpha(5, 3, 0.25f, 0.5f, 0)),
               CamRec(0, 5, Alpha(-1, 7, 0.5f, 0.5f, 0))});
    EXPECT_FLOAT_EQ(module.ScrAlpha().Channel(0).baseAlpha, 0.8f);
    EXPECT_FLOAT_EQ(module.ScrAlpha().Channel(1).baseAlpha, 1.0f) << "no piece: 1.0";
    PlayTo(0, 2);
    EXPECT_FLOAT_EQ(AlphaOf(5, 3), 1.0f) << "the start alpha of the first record ahead";
    PlayTo(0, 20);
    // The fade runs from frame 10 over 20 frames from 1.0 to 0.0, so frame 20 is halfway: 1.0 -
    // 10/20 = 0.5.
    EXPECT_FLOAT_EQ(AlphaOf(5, 3), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf(-1, 7), 0.5f) << "every piece of the key";
    PlayTo(0, 41);
    EXPECT_FLOAT_EQ(AlphaOf(5, 3), 0.5f) << "length 0: the end alpha at once";
    const int writes = game.log.Count("alpha");
    Frame();
    EXPECT_EQ(game.log.Count("alpha"), writes) << "an unchanged alpha is not written again";
}

TEST_F(ScrAlphaUnitTest, AFifthTargetGetsNoChannel)
{
    std::vector<fixtures::EventRecordSpec> records;
    // Same object, five different keys: object and key together make a target, so each record asks
    // for a channel of its own.
    for (int key = 0; key < 5; ++key)
        records.push_back(CamRec(0, 2, Alpha(1, key, 0.5f, 0.5f, 0)));
    PlayTrack({30}, kScrAlphaSlot, records);
    PlayTo(0, 3);
    EXPECT_EQ(game.log.Count("alpha"), 4);
    EXPECT_EQ(game.alpha.count(std::make_pair(1, 4)), 0u);
}

using ScrHideUnitTest = GameUnitTest;

TEST_F(ScrHideUnitTest, TheMaskFollowsTheReachedRecordsLaterOnesWinning)
{
    // A tens or hundreds record may name any piece of its range: 57 covers 50-59 and 257 covers
    // 200-299. The last two records have an unknown mode, 7, and an unknown level, 3. Both aim at
    // piece 1, which has to stay visible.
    PlayTrack({60}, kScrHideSlot,
              {CamRec(0, 10, Hide(sl::kHide, sl::kOnePiece, 3)), CamRec(0, 20, Hide(sl::kShow, sl::kOnePiece, 3)),
               CamRec(0, 30, Hide(sl::kHide, sl::kTens, 57)), CamRec(0, 30, Hide(sl::kHide, sl::kHundreds, 257)),
               CamRec(0, 30, Hide(7, sl::kOnePiece, 1)), CamRec(0, 30, Hide(sl::kHide, 3, 1))});
    PlayTo(0, 10);
    EXPECT_EQ(Visible(3), 0);
    EXPECT_EQ(Visible(3, 0x12d), 1) << "another room key";
    PlayTo(0, 25);
    EXPECT_EQ(Visible(3), 1);
    // Here the room's own answer is 0, hidden, and the show record overrides it.
    EXPECT_EQ(RoomPieceMask::Apply(kRoom, 3, 0), 1) << "shown over the room's layers";
    PlayTo(0, 30);
    for (int n : {50, 59, 200, 299})
        EXPECT_EQ(Visible(n), 0) << n;
    // 49, 60, 199 and 300 are the neighbours just outside the two ranges.
    for (int n : {49, 60, 199, 300, 1})
        EXPECT_EQ(Visible(n), 1) << n;
    // Frame 15 lies between the hide at 10 and the show at 20. The mask is rebuilt from the
    // records reached by then, so the ranges hidden at 30 are gone too and piece 55 is visible
    // again.
    module.Env().RequestSetPosition(0, 15.0f);
    Frame();
    EXPECT_EQ(Visible(3), 0) << "jumping back before the show hides it again";
    EXPECT_EQ(Visible(55), 1);
    PlayToEnd();
    // The end of the event gives its hidden pieces back; otherwise they would stay hidden in the
    // room.
    EXPECT_EQ(RoomPieceMask::IsEmpty(), 1);
}

TEST_F(ScrHideUnitTest, AnEventWithoutHideRecordsLeavesTheMaskAlone)
{
    RoomPieceMask::Clear();
    RoomPieceMask::HidePiece(kRoom, 9); // another playing event's
    // The mask is shared between events. A unit without records must neither rebuild it nor clear
    // it at its end, or piece 9 would reappear.
    PlayTrack({30}, kScrHideSlot, {});
    PlayToEnd();
    EXPECT_EQ(Visible(9), 0);
    RoomPieceMask::Clear();
}

TEST(RoomPieceMaskRules, PiecesPastTheMaskAndKeysPastTheTableStaySafe)
{
    RoomPieceMask::Clear();
    RoomPieceMask::HidePieceHundreds(1, 655); // pieces 65500-65599
    RoomPieceMask::HidePieceTens(1, 102);     // 1020-1029: only 1020-1023
    // 1023 is the last piece the mask can hold. The part of a range beyond it is dropped and does
    // not wrap round to low pieces.
    EXPECT_EQ(RoomPieceMask::Apply(1, 1023, 1), 0);
    EXPECT_EQ(RoomPieceMask::Apply(1, 1019, 1), 1);
    // Room 1 already has a slot, so these twenty keys run past the table's 16.
    for (int room = 0; room < 20; ++room)
        RoomPieceMask::HidePiece(room + 100, room);
    EXPECT_EQ(RoomPieceMask::Apply(100, 0, 1), 0);
    EXPECT_EQ(RoomPieceMask::Apply(119, 19, 1), 0) << "keys past 16 share the last slot";
    // 0x1000 + 100 keeps only its low 12 bits, which are 100, so it finds the slot of room 100.
    EXPECT_EQ(RoomPieceMask::Apply(0x1000 + 100, 0, 1), 0) << "12-bit keys";
    RoomPieceMask::Clear();
    EXPECT_EQ(RoomPieceMask::Apply(100, 0, 1), 1);
}

} // namespace
