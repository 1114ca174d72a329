// The attack object's developer key ("[DEV_ET0003] variant ..."): while a
// room plays, the creators' effect banks stand in from the core pack for
// the creators that have none, a creator's own bank is kept, and the
// stand-ins go as the room is left (each a use of its own). (The demo's
// run test sees the objects made and their effects find their banks; a GL
// test reads the beam.)

#include "app/DevEt0003.h"

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoEt0003.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t kEm0100 = 0x20100, kEm0300 = 0x20300, kEm0400 = 0x20400, kEm0600 = 0x20600;

struct DevEt0003Test : ::testing::Test {
    fixtures::Bytes core = fixtures::BuildDat(demodata::Et0003StandInMembers());
    // em0300's own bank, as its pack would register it.
    fixtures::Bytes own = demodata::LookedWeaponBank({1, 2}, {});
    bool ready = false;

    void SetUp() override
    {
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
        EspManager::Init();
        ready = true;
        gPlayer = nullptr;
        const std::string text = "[DEV_ET0003] 49\n";
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevEt0003::Configure();
    }
    void TearDown() override
    {
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        DevSettings::Clear();
        DevEt0003::Configure();
        if (ready)
            EspManager::Shutdown();
        FileRegistry::Destroy();
    }
    static std::string Frame(int state)
    {
        SceneManager::SetStateForTest(state, 0);
        Hw::cDebugCapture capture;
        DevEt0003::Step();
        return capture.Text();
    }
    static bool Has(std::uint32_t owner) { return EspManager::FindBank(owner) != nullptr; }
};

TEST_F(DevEt0003Test, TheCreatorsBanksStandInWhileARoomPlaysAndACreatorsOwnBankIsKept)
{
    EspManager::RegisterBank(kEm0300, "em0300", own.data(), own.size());
    ASSERT_TRUE(Has(kEm0300));
    EXPECT_FALSE(Has(kEm0600)) << "nothing before play";
    const std::string first = Frame(SceneManager::kStatePlay);
    for (std::uint32_t owner : {kEm0100, kEm0400, kEm0600})
        EXPECT_TRUE(Has(owner)) << std::hex << owner;
    EXPECT_NE(first.find("[DevEt0003] em0600's effects stand in from core.dat"), std::string::npos) << first;
    EXPECT_EQ(first.find("em0300's effects stand in"), std::string::npos) << "em0300 has its own bank";
    EXPECT_EQ(EspManager::FindBank(kEm0300)->data, own.data());
    EXPECT_EQ(EspManager::FindBank(kEm0600)->useCount, 1);
    // Further frames of play take nothing more.
    EXPECT_EQ(Frame(SceneManager::kStatePlay).find("stand in"), std::string::npos);
    EXPECT_EQ(EspManager::FindBank(kEm0600)->useCount, 1);
}

TEST_F(DevEt0003Test, TheStandInsGoAsTheRoomIsLeftAndComeBackWithTheNextRoom)
{
    EspManager::RegisterBank(kEm0300, "em0300", own.data(), own.size());
    Frame(SceneManager::kStatePlay);
    ASSERT_TRUE(Has(kEm0600));
    // A pause of play between the room's own states keeps them.
    Frame(SceneManager::kStateBeginPlay);
    EXPECT_TRUE(Has(kEm0600));
    Frame(SceneManager::kStateLeave);
    for (std::uint32_t owner : {kEm0100, kEm0400, kEm0600})
        EXPECT_FALSE(Has(owner)) << std::hex << owner;
    EXPECT_TRUE(Has(kEm0300)) << "the creator's own bank stays";
    Frame(SceneManager::kStateEntry);
    Frame(SceneManager::kStatePlay);
    EXPECT_TRUE(Has(kEm0600));
    // Without the key nothing stands in.
    DevSettings::Clear();
    DevEt0003::Configure();
    EXPECT_FALSE(Has(kEm0600)) << "a new configuration gives them back";
    Frame(SceneManager::kStatePlay);
    EXPECT_FALSE(Has(kEm0600));
}

} // namespace
