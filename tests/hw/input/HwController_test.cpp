// The platform controller as pad 0's source: the action set's activation,
// the merge of its actions while the pad shows no input of its own, the
// vibration it holds back, and the binding panel.

#include "FakeInputDevice.h"

#include "hw/input/HwController.h"
#include "hw/input/HwPad.h"
#include "platform/service/ServiceClient.h"

#include <set>
#include <string>
#include <vector>

namespace {

// A controller service driven by action names: tests fill in connected, pressed and axes, and the
// calls the input layer makes are kept in activations and panels. Handles are given out when a
// name is first looked up and are turned back into names when data is asked for.
class FakeController final : public Platform::ServiceController {
public:
    std::vector<std::uint64_t> connected;
    std::set<std::string> pressed;
    struct Axis {
        float x, y;
    };
    std::map<std::string, Axis> axes;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> activations;
    bool panelOk = true;
    std::vector<std::uint64_t> panels;

    int GetConnectedControllers(std::uint64_t* handles, int room) override
    {
        int n = 0;
        // Copies at most room handles and returns the number copied, not the number connected.
        for (std::uint64_t h : connected)
            if (n < room)
                handles[n++] = h;
        return n;
    }
    // Sets and actions share one name list, so the offset keeps their handles apart as long as the
    // list has at most 100 names.
    std::uint64_t GetActionSetHandle(const char* name) override { return Handle(name) + 100; }
    std::uint64_t GetDigitalActionHandle(const char* name) override { return Handle(name); }
    std::uint64_t GetAnalogActionHandle(const char* name) override { return Handle(name); }
    void ActivateActionSet(std::uint64_t controller, std::uint64_t set) override
    {
        activations.emplace_back(controller, set);
    }
    Platform::ServiceDigitalAction GetDigitalActionData(std::uint64_t, std::uint64_t action) override
    {
        return {pressed.count(Name(action)) != 0, true};
    }
    Platform::ServiceAnalogAction GetAnalogActionData(std::uint64_t, std::uint64_t action) override
    {
        // An action with no entry returns a value-initialised result, unlike an entry of 0, 0,
        // which still carries true.
        const auto it = axes.find(Name(action));
        return it != axes.end() ? Platform::ServiceAnalogAction{it->second.x, it->second.y, true}
                                : Platform::ServiceAnalogAction{};
    }
    bool ShowBindingPanel(std::uint64_t controller) override
    {
        panels.push_back(controller);
        return panelOk;
    }

private:
    // A handle is the position in names_ plus one, so 0 is never given out and the same name gets
    // the same handle each time.
    std::uint64_t Handle(const char* name)
    {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return i + 1;
        names_.emplace_back(name);
        return names_.size();
    }
    std::string Name(std::uint64_t handle) const
    {
        // 0 or a handle past the end gives an empty name.
        return handle >= 1 && handle <= names_.size() ? names_[handle - 1] : std::string();
    }
    std::vector<std::string> names_;
};

class ControllerTest : public InputTest {
protected:
    void SetUp() override
    {
        // The controller must be set before the service starts, and the service must run before
        // the input layer does. TearDown undoes these steps in reverse, so the input layer stops
        // while the service is still there.
        Platform::SetServiceController(&controller);
        ASSERT_TRUE(Platform::ServiceStartup());
        InputTest::SetUp(); // the pad start-up looks the actions up
        device.padConnected[0] = true;
    }
    void TearDown() override
    {
        InputTest::TearDown();
        Platform::ServiceShutdown();
        Platform::SetServiceController(nullptr);
    }
    FakeController controller;
};

TEST_F(ControllerTest, ActionsFeedAnIdlePadZeroAndItsOwnInputWins)
{
    Frame();
    EXPECT_EQ(gPadState[0].down, 0u) << "no controller connected";
    EXPECT_TRUE(controller.activations.empty());

    controller.connected = {77, 78};
    controller.pressed = {"button_a", "button_next", "button_lt"};
    // Axis values come out scaled by 1000 with Y turned over: the -1 on dpad_r becomes a rightY of
    // 1000.
    controller.axes["joystick"] = {1.0f, 0.0f};
    controller.axes["dpad_r"] = {0.0f, -1.0f};
    controller.axes["dpad_l"] = {-1.0f, 0.0f};
    Frame();
    ASSERT_FALSE(controller.activations.empty());
    EXPECT_EQ(controller.activations.back().first, 77u) << "the first connected controller";
    EXPECT_EQ(gPadState[0].down & (Hw::kPadA | Hw::kPadStart | Hw::kPadL2), Hw::kPadA | Hw::kPadStart | Hw::kPadL2);
    EXPECT_NEAR(gPadState[0].leftX, 1000.0f, 0.1f);
    EXPECT_EQ(gPadState[0].leftY, 0.0f);
    EXPECT_NEAR(gPadState[0].rightY, 1000.0f, 0.1f) << "dpad_r y is the right thumb's y";
    EXPECT_EQ(gPadState[0].rightX, 0.0f) << "dpad_l is not merged";

    // The actions are still pressed in the fake controller. One button on the pad itself is enough
    // to drop them all, so A goes and the left thumb returns to 0.
    device.pads[0].buttons = Platform::kPadB;
    Frame();
    EXPECT_EQ(gPadState[0].down & (Hw::kPadA | Hw::kPadB), Hw::kPadB) << "the pad's own input is read alone";
    EXPECT_EQ(gPadState[0].leftX, 0.0f);

    // Pad 0 is idle again and the controller still has its actions, so pad 1 would show them if
    // the merge were not limited to pad 0.
    device.pads[0] = {};
    device.padConnected[1] = true;
    Frame();
    EXPECT_EQ(gPadState[1].down, 0u) << "only pad 0 is merged";
}

TEST_F(ControllerTest, AFedPadDoesNotVibrateAndPlatformValuesStayInRange)
{
    controller.connected = {5};
    // Both values lie outside -1 to 1: 7.5 is cut to 1 and -40 to -1, which turns into 1000 once Y
    // is flipped.
    controller.axes["joystick"] = {7.5f, -40.0f};
    Frame();
    EXPECT_NEAR(gPadState[0].leftX, 1000.0f, 0.1f);
    EXPECT_NEAR(gPadState[0].leftY, 1000.0f, 0.1f) << "clamped to full scale, Y down";
    // Forgets earlier motor calls, so the loop judges those made after the request. It accepts no
    // calls at all as well as calls with zero speed.
    device.motorCalls.clear();
    SetPadVibration(0, 1.0f, 1.0f, 10, 0);
    Frame();
    for (const auto& call : device.motorCalls) {
        EXPECT_EQ(call.low, 0u);
        EXPECT_EQ(call.high, 0u);
    }
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.0f) << "the request is dropped while the controller feeds the pad";
}

TEST_F(ControllerTest, BindingsOpenOnlyForAConnectedController)
{
    Frame();
    EXPECT_EQ(Hw::ControllerShowBindings(), 0);
    EXPECT_TRUE(controller.panels.empty());
    controller.connected = {9};
    // The update lets the input layer take up the new controller before the panel is asked for.
    Frame();
    EXPECT_EQ(Hw::ControllerShowBindings(), 1);
    ASSERT_EQ(controller.panels.size(), 1u);
    EXPECT_EQ(controller.panels[0], 9u);
    // A panel the service declines to open also gives 0, even with the controller connected.
    controller.panelOk = false;
    EXPECT_EQ(Hw::ControllerShowBindings(), 0);
}

TEST(PadHasInput, AnyButtonTriggerOrThumbOfAConnectedPad)
{
    Platform::PadRawState rest{};
    EXPECT_EQ(Hw::PadHasInput(rest, 1), 0);
    Platform::PadRawState moved = rest;
    // The smallest step off rest counts, so no dead area is applied here. Triggers are treated
    // alike, as the 3 below shows.
    moved.thumbRY = -1;
    EXPECT_EQ(Hw::PadHasInput(moved, 1), 1);
    EXPECT_EQ(Hw::PadHasInput(moved, 0), 0) << "not connected";
    moved = rest;
    moved.rightTrigger = 3;
    EXPECT_EQ(Hw::PadHasInput(moved, 1), 1);
}

TEST(ControllerMerge, ClearsWhatItWroteOnceTheControllerIsGone)
{
    Hw::ControllerStartup(); // no client running: no controller
    Platform::PadRawState state{};
    state.buttons = Platform::kPadA;
    state.thumbLX = 1000;
    // Starts as if an earlier merge had written the state. With no controller the call wipes the
    // buttons and the thumb and sets active to 0. The second call therefore begins with 0 and
    // leaves the B button alone.
    std::uint32_t active = 1;
    EXPECT_EQ(Hw::ControllerMerge(state, 0, active, 0), 0);
    EXPECT_EQ(active, 0u);
    EXPECT_EQ(state.buttons, 0u);
    EXPECT_EQ(state.thumbLX, 0);
    state.buttons = Platform::kPadB;
    EXPECT_EQ(Hw::ControllerMerge(state, 1, active, 0), 0);
    EXPECT_EQ(state.buttons, Platform::kPadB) << "a pad it never fed is left alone";
}

} // namespace
