#include "file/FileRegistry.h"

#include "fixtures/DatWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace fixtures;

namespace {

struct cRegistryFixture : ::testing::Test {
    void SetUp() override { ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1); }
    void TearDown() override { FileRegistry::Destroy(); }

    void Register(Bytes& b, const char* name)
    {
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
    }
};

} // namespace

TEST_F(cRegistryFixture, FindsPacksAndMembersInRegistryOrder)
{
    Bytes first = BuildDat({{"a.mot", "mot", Bytes(4, 1)}});
    Bytes second = BuildDat({{"a.mot", "mot", Bytes(5, 2)}, {"b.wtb", "wtb", Bytes(6, 3)}});
    Bytes loose(100, 7);
    Register(first, "core.dat");
    Register(second, "core.dat");
    Register(loose, "loose.bin");
    std::uint32_t size = 0;
    EXPECT_EQ(FindFile("core.dat", &size), first.data());
    EXPECT_EQ(size, first.size());
    EXPECT_EQ(FindFile("core.dat\\"), first.data()) << "an empty member is the pack";
    const auto* a = static_cast<const std::uint8_t*>(FindFile("core.dat\\a.mot", &size));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[0], 1) << "the first registration wins";
    EXPECT_EQ(size, 4u);
    const auto* b = static_cast<const std::uint8_t*>(FindFile("core.dat\\b.wtb", &size));
    ASSERT_NE(b, nullptr) << "a pack without the member lets the search go on";
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(FindFile("core"), nullptr);
    EXPECT_EQ(FindFile("core.da\\a.mot"), nullptr);
    EXPECT_EQ(FindFile("CORE.DAT"), nullptr);
    EXPECT_EQ(FindFile("core.dat\\a.mot\\x"), nullptr) << "one level of packing";
    EXPECT_EQ(FindFile("loose.bin"), loose.data());
    EXPECT_EQ(FindFile("loose.bin\\x"), nullptr) << "a loose file is no pack";
    EXPECT_EQ(FindFile("a-name-longer-than-thirty-one-characters.dat"), nullptr);

    char name[32];
    ASSERT_EQ(FileRegistry::GetName(name, sizeof(name), second.data() + 30), 1);
    EXPECT_STREQ(name, "core.dat");
    ASSERT_EQ(FileRegistry::GetMemberName(name, sizeof(name), a), 1);
    EXPECT_STREQ(name, "a.mot");
    FileRegistry::Remove(first.data());
    EXPECT_EQ(FindFile("core.dat"), second.data());
}

TEST_F(cRegistryFixture, FullRegistryRefusesAndKeepsEarlierFiles)
{
    std::vector<Bytes> files(FileRegistry::kStartupEntries + 1, Bytes(8, 0));
    for (int i = 0; i < FileRegistry::kStartupEntries; ++i)
        ASSERT_EQ(FileRegistry::Add(files[i].data(), 8, ("f" + std::to_string(i)).c_str()), 1);
    EXPECT_EQ(FileRegistry::Add(files.back().data(), 8, "last"), 0);
    EXPECT_EQ(FindFile("last"), nullptr);
    EXPECT_EQ(FindFile("f0"), files[0].data());
    EXPECT_EQ(FindFile("f255"), files[255].data());
    FileRegistry::Remove(files[10].data());
    EXPECT_EQ(FileRegistry::Add(files.back().data(), 8, "last"), 1);
    EXPECT_EQ(FindFile("last"), files.back().data());
}

TEST_F(cRegistryFixture, LookupsOverlapRegistrationSafely)
{
    Bytes pack = BuildDat({{"m", "bin", Bytes(4, 1)}});
    Register(pack, "stay.dat");
    std::vector<Bytes> churn(64, Bytes(4, 0));
    std::thread writer([&] {
        for (int round = 0; round < 200; ++round)
            for (Bytes& b : churn) {
                FileRegistry::Add(b.data(), 4, "churn");
                FileRegistry::Remove(b.data());
            }
    });
    for (int i = 0; i < 20000; ++i)
        ASSERT_NE(FindFile("stay.dat\\m"), nullptr);
    writer.join();
}
