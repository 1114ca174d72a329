// Room 0xa80's viewer logic: the camera rows and the views that share
// them, the inverted models, zoom, pan and tilt limits, the yaw wrap, the
// camera the zoom gives and the music of each model set.

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "room/ModelViewTable.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"
#include "room/cRa80.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rows and limits are written in degrees while the room holds radians, so expected angles are
// multiplied by this.
constexpr float kDeg = 0.017453292f;

// Sets only the held bits and the menu trigger; the other fields, padMode included, keep their
// defaults. Keys below is the counterpart that sets padMode to 0.
ModelViewerInput Pad(std::uint32_t held, std::uint32_t trigger = 0)
{
    ModelViewerInput in;
    in.padHeld = held;
    in.menuTrigger = trigger;
    return in;
}

TEST(ModelViewTableTest, RowsApplyTheirDistancesHeightsAndAngles)
{
    struct Case {
        std::int32_t key;
        float y, distance, pitch, yaw, high, low, minimum;
    };
    // Row 1301 has its high value below its low one, so its heightRange is negative: 13.96 - 180 =
    // -166.04. Its height is 13.96 - 76.4 = -62.44. Code that uses these ranges must keep the
    // sign.
    const Case cases[] = {
        {0, 0.88f, 2.9f, 4.0f, 0.0f, 1.58f, 0.14f, 1.0f},
        {1297, 62.98f, 259.8f, 4.0f, 0.0f, 62.98f, 62.98f, 175.5f},
        {1301, 76.4f, 337.1f, 15.0f, 340.0f, 13.96f, 180.0f, 213.7f},
        {1305, 0.88f, 23.4f, 20.0f, 325.0f, 1.58f, 0.14f, 1.0f},
    };
    EXPECT_EQ(ModelViewTable::Find(1305)->z, -4.5f);
    for (const Case& c : cases) {
        // A fresh room for each row, so that no value left by the previous key can satisfy a
        // check.
        cRa80 room;
        room.ApplyRow(c.key);
        EXPECT_FLOAT_EQ(room.baseTarget.y, c.y) << c.key;
        EXPECT_FLOAT_EQ(room.distance, c.distance) << c.key;
        EXPECT_FLOAT_EQ(room.distanceRange, c.distance - c.minimum) << c.key;
        EXPECT_FLOAT_EQ(room.height, c.high - c.y) << c.key;
        EXPECT_FLOAT_EQ(room.heightRange, c.high - c.low) << c.key;
        EXPECT_FLOAT_EQ(room.rowPitch, c.pitch * kDeg) << c.key;
        EXPECT_FLOAT_EQ(room.rowYaw, c.yaw * kDeg) << c.key;
    }
    // Key 4 has no row, and ApplyRow then leaves the room as it was instead of falling back to row
    // 0.
    cRa80 none;
    none.distance = 7.0f;
    none.ApplyRow(4);
    EXPECT_EQ(none.distance, 7.0f);
}

TEST(ModelViewTableTest, ViewsMapToTheirRowsAndOthersToRowZero)
{
    // Several views share one row, as 260 and 513 share row 3. A view with no row of its own or
    // shared one, such as 2000, gets row 0.
    const std::pair<std::int32_t, std::int32_t> map[] = {
        {260, 3}, {513, 3}, {9, 8}, {769, 768}, {775, 768}, {1027, 1024}, {1317, 1280}, {1287, 1285},
        {1298, 1295}, {1313, 1311}, {1305, 1305}, {1809, 1809}, {2000, 0}, {1, 0}, {11, 0},
    };
    for (const auto& [view, key] : map)
        EXPECT_EQ(ModelViewTable::RowKeyOf(view), key) << view;
    cRa80 room;
    room.view = 260;
    room.ApplyView();
    EXPECT_FLOAT_EQ(room.distance, ModelViewTable::Find(3)->distance);
    // ApplyView moves the row's yaw into the live yaw and leaves rowYaw at zero, unlike ApplyRow,
    // which keeps the angle in rowYaw.
    room.view = 1301;
    room.ApplyView();
    EXPECT_FLOAT_EQ(room.yaw, 340.0f * kDeg);
    EXPECT_EQ(room.rowYaw, 0.0f);
}

TEST(ModelViewerTest, MusicFollowsTheModelSet)
{
    const std::int32_t tracks[] = {219, 220, 221, 222, 223, 224, 225, 226};
    for (int set = 0; set < 8; ++set)
        EXPECT_EQ(ModelViewTable::TrackOfModelSet(set), tracks[set]);
    // A set outside 0 to 7 gets the track of set 0.
    EXPECT_EQ(ModelViewTable::TrackOfModelSet(9), 219);
}

TEST(ModelViewerTest, ZoomAndPanAreClampedAndPanWaitsForZoom)
{
    cRa80 room;
    room.controlMode = 1;
    room.view = 0;
    room.HandleInput(Pad(0x80000));
    EXPECT_EQ(room.pan, 0.0f) << "no pan below zoom 0.2";
    // More steps than the range needs, so the exact comparison with 1.0 shows the clamp storing
    // the bound itself and not a rounded sum.
    for (int i = 0; i < 60; ++i)
        room.HandleInput(Pad(0x4000));
    EXPECT_EQ(room.zoom, 1.0f);
    for (int i = 0; i < 80; ++i)
        room.HandleInput(Pad(0x80000));
    EXPECT_EQ(room.pan, 1.0f);
    // Zoom starts from 1.0 here, so 45 steps must take off more than 0.8 to get under the pan
    // threshold.
    for (int i = 0; i < 45; ++i)
        room.HandleInput(Pad(0x800));
    EXPECT_LT(room.zoom, 0.2f);
    room.HandleInput(Pad(0x40000));
    EXPECT_EQ(room.pan, 1.0f) << "pan kept while zoom is low";
    for (int i = 0; i < 80; ++i)
        room.HandleInput(Pad(0x800));
    EXPECT_EQ(room.zoom, 0.0f);
    for (int i = 0; i < 40; ++i)
        room.HandleInput(Pad(0x800000));
    EXPECT_FLOAT_EQ(room.pitch, 20.0f * kDeg);
    // Starts from the upper limit, so the 60 steps have to cover the full 40 degrees between the
    // two limits.
    for (int i = 0; i < 60; ++i)
        room.HandleInput(Pad(0x400000));
    EXPECT_FLOAT_EQ(room.pitch, -20.0f * kDeg);
}

TEST(ModelViewerTest, InvertedViewsPanReversedAndStartPannedFully)
{
    cRa80 room;
    room.controlMode = 1;
    room.view = 1301;
    // Zoom is set above 0.2, since below that the pan input would be ignored and both directions
    // would look alike.
    room.zoom = 0.5f;
    room.pan = 0.5f;
    room.HandleInput(Pad(0x80000));
    EXPECT_FLOAT_EQ(room.pan, 0.48f);
    room.view = 0;
    room.HandleInput(Pad(0x80000));
    EXPECT_FLOAT_EQ(room.pan, 0.5f);

    cRa80 settle;
    settle.view = 1301;
    settle.state = cRa80::kSettle;
    cCamera* camera = &CameraManager::MainCamera();
    // The opening pan is in place once the settle state has run its kSettleFrames steps and handed
    // over to kInteractive.
    for (int i = 0; i < cRa80::kSettleFrames; ++i)
        settle.Step(camera, {});
    EXPECT_EQ(settle.state, cRa80::kInteractive);
    EXPECT_EQ(settle.pan, 1.0f);
}

TEST(ModelViewerTest, YawWrapsIntoOneTurn)
{
    cRa80 room;
    room.controlMode = 1;
    room.yaw = 6.27f;
    room.HandleInput(Pad(0x100000));
    // 6.27 + 0.05 = 6.32 passes a full turn and becomes about 0.0368. The tolerance allows for the
    // precision lost in that subtraction.
    EXPECT_NEAR(room.yaw, 6.27f + 0.05f - 6.2831855f, 1e-5f);
    room.yaw = 0.01f;
    room.HandleInput(Pad(0x200000));
    EXPECT_NEAR(room.yaw, 0.01f - 0.05f + 6.2831855f, 1e-5f);
    EXPECT_GE(room.yaw, 0.0f);
    EXPECT_LT(room.yaw, 6.2831855f);
}

TEST(ModelViewerTest, ListModeDecideEntersControlAndBackLeaves)
{
    cRa80 room;
    room.HandleInput(Pad(0, 0x10));
    EXPECT_EQ(room.controlMode, 1);
    EXPECT_EQ(room.selectRequest, 1);
    cRa80 other;
    // Back depends on the mode: in the list it raises leaveRequest, while in control mode, as with
    // room below, it returns to the list.
    other.HandleInput(Pad(0, 0x20));
    EXPECT_EQ(other.leaveRequest, 1);
    room.HandleInput(Pad(0, 0x20));
    EXPECT_EQ(room.controlMode, 0);
}

// The list's decide and back are menu triggers: a key bound to decide
// counts as the pad's decide does.
TEST(ModelViewerTest, TheMenuTriggersComeFromTheMenuRecordWithBoundKeys)
{
    // Both records are globals shared with other tests, so they are put back at the end. The
    // EXPECT macros don't return on failure, so the restore still runs.
    const Hw::cPadState savedPad = gPadState[0];
    const Hw::cPadState savedMenu = gInputMapper.recordB;
    Hw::cPadState::Clear(gPadState[0]);
    Hw::cPadState::Clear(gInputMapper.recordB);
    gInputMapper.recordB.pressed = 0x10;
    EXPECT_EQ(cRa80::ReadInput().menuTrigger & 0x10, 0x10u);
    cRa80 room;
    room.HandleInput(cRa80::ReadInput());
    EXPECT_EQ(room.selectRequest, 1);
    gInputMapper.recordB.pressed = 0;
    EXPECT_EQ(cRa80::ReadInput().menuTrigger, 0u);
    gPadState[0] = savedPad;
    gInputMapper.recordB = savedMenu;
}

TEST(ModelViewerTest, TheCameraStandsCloserAsTheZoomGrows)
{
    cRa80 room;
    room.ApplyRow(0);
    room.baseFov = 0.7853982f;
    room.target = room.baseTarget;
    cCamera* camera = &CameraManager::MainCamera();
    room.zoom = 0.5f;
    room.ApplyCamera(camera);
    // Half zoom takes half of the row's 1.9 range off the distance, giving 1.95, and half of 15
    // degrees off the 45 degree field of view, giving 37.5.
    EXPECT_FLOAT_EQ(camera->OrbitDistance(), 2.9f - (2.9f - 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(camera->GetFovy(), 0.7853982f - 15.0f * kDeg * 0.5f);
}

} // namespace

namespace {

// The key callbacks read these globals, and -1 stands for no key.
int gHeldKey = -1;
int gPressedKey = -1;
int HeldKey(int key) { return key == gHeldKey ? 1 : 0; }
int PressedKey(int key) { return key == gPressedKey ? 1 : 0; }

// The keys live in the globals and not in the returned input, so a later call also changes what an
// earlier input reports. Use each input before building the next.
ModelViewerInput Keys(int held, int pressed = -1)
{
    gHeldKey = held;
    gPressedKey = pressed;
    ModelViewerInput in;
    in.padMode = 0;
    in.keyHeld = HeldKey;
    in.keyPressed = PressedKey;
    return in;
}

TEST(ModelViewerTest, KeyboardAndMouseTurnZoomPanAndLeave)
{
    cRa80 room;
    room.controlMode = 1;
    room.yaw = 1.0f;
    ModelViewerInput mouse = Keys(-1);
    // Ten units of mouse movement turn the yaw by 0.1 radian.
    mouse.mouseX = 10.0f;
    room.HandleInput(mouse);
    EXPECT_FLOAT_EQ(room.yaw, 1.1f);
    mouse.mouseRight = 1;
    room.HandleInput(mouse);
    EXPECT_FLOAT_EQ(room.yaw, 1.1f) << "the right button holds the turn";

    room.HandleInput(Keys(kKeyLeft));
    EXPECT_FLOAT_EQ(room.yaw, 1.15f);
    // Built after the kKeyLeft input so that the held key is back to -1 and the loop doesn't turn
    // the yaw too.
    ModelViewerInput wheel = Keys(-1);
    wheel.wheel = 120;
    // Each notch of 120 adds 0.02, so eleven give 0.22, just past the 0.2 that the pan below
    // needs.
    for (int i = 0; i < 11; ++i)
        room.HandleInput(wheel);
    EXPECT_FLOAT_EQ(room.zoom, 0.22f);
    room.HandleInput(Keys(kKeyW));
    EXPECT_FLOAT_EQ(room.pan, 0.02f);
    room.HandleInput(Keys(kKeyUp));
    EXPECT_FLOAT_EQ(room.pitch, -kDeg);
    room.HandleInput(Keys(-1, kKeyEnter));
    EXPECT_EQ(room.infoShown, 0);
    room.HandleInput(Keys(-1, kKeyEscape));
    EXPECT_EQ(room.controlMode, 0);
}

} // namespace
