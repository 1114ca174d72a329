/*
 * Checks the registry that maps names to files already in memory, and FindFile, which looks up
 * either a whole file or, after a backslash, one member of a pack. The tests build packs in their
 * own buffers, register them by address and expect pointers back into those same buffers. Search
 * order, capacity, reuse of an address and access from several threads are each covered. The
 * registry is shared by all callers, so each test creates it before use and destroys it
 * afterwards.
 */
#include "file/FileRegistry.h"

#include "fixtures/DatWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace fixtures;

namespace {

// Each test gets an empty registry of kStartupEntries places, so names registered by one test
// cannot answer in another.
struct cRegistryFixture : ::testing::Test {
    void SetUp() override { ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1); }
    void TearDown() override { FileRegistry::Destroy(); }

    // The registry refers to the caller's bytes and makes no copy, since look-ups return b.data()
    // itself. The buffer must stay alive and must not be resized while it is registered.
    void Register(Bytes& b, const char* name)
    {
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
    }
};

} // namespace

// Two packs share the name core.dat and both hold a.mot, with different sizes and fill bytes, so
// the result tells which pack answered. A duplicate name is accepted, not refused.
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
    // Names have to match in full: a prefix, a shortened pack name or another case finds nothing.
    EXPECT_EQ(FindFile("core"), nullptr);
    EXPECT_EQ(FindFile("core.da\\a.mot"), nullptr);
    EXPECT_EQ(FindFile("CORE.DAT"), nullptr);
    EXPECT_EQ(FindFile("core.dat\\a.mot\\x"), nullptr) << "one level of packing";
    EXPECT_EQ(FindFile("loose.bin"), loose.data());
    EXPECT_EQ(FindFile("loose.bin\\x"), nullptr) << "a loose file is no pack";
    EXPECT_EQ(FindFile("a-name-longer-than-thirty-one-characters.dat"), nullptr);

    char name[32];
    // The address lies 30 bytes inside the second pack, so the owner is found by address range and
    // not by the start of a file.
    ASSERT_EQ(FileRegistry::GetName(name, sizeof(name), second.data() + 30), 1);
    EXPECT_STREQ(name, "core.dat");
    ASSERT_EQ(FileRegistry::GetMemberName(name, sizeof(name), a), 1);
    EXPECT_STREQ(name, "a.mot");
    // Removal goes by address. The second core.dat was hidden behind the first and now answers.
    FileRegistry::Remove(first.data());
    EXPECT_EQ(FindFile("core.dat"), second.data());
}

// One buffer more than the registry has places. The refused file must leave no trace, and freeing
// a place in the middle is enough to let it in.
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

// The writer makes 12800 add and remove pairs next to a pack that stays registered, while this
// thread looks that pack up 20000 times. Changes to other entries must never make it disappear for
// a moment.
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

TEST_F(cRegistryFixture, ReloadedPackAnswersFromItsOwnNames)
{
    // The reload lands at the same address with its members renamed and
    // moved: nothing kept from the first load may answer for the second.
    const Bytes first = BuildDat({{"a.mot", "mot", Bytes(4, 1)}, {"b.mot", "mot", Bytes(8, 2)}});
    const Bytes second = BuildDat({{"c.mot", "mot", Bytes(6, 3)}, {"a.mot", "mot", Bytes(2, 4)}});
    Bytes buffer(std::max(first.size(), second.size()), 0);
    std::copy(first.begin(), first.end(), buffer.begin());
    ASSERT_EQ(FileRegistry::Add(buffer.data(), static_cast<std::uint32_t>(first.size()), "em.dat"), 1);
    std::uint32_t size = 0;
    // Looked up before the removal, so that whatever a first look-up builds for this pack exists
    // when the address is reused.
    const auto* b = static_cast<const std::uint8_t*>(FindFile("em.dat\\b.mot", &size));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(size, 8u);
    FileRegistry::Remove(buffer.data());
    EXPECT_EQ(FindFile("em.dat\\a.mot"), nullptr);

    // The second pack may be shorter than the first, and clearing keeps the first one's tail from
    // staying behind it.
    std::fill(buffer.begin(), buffer.end(), 0);
    std::copy(second.begin(), second.end(), buffer.begin());
    ASSERT_EQ(FileRegistry::Add(buffer.data(), static_cast<std::uint32_t>(second.size()), "em.dat"), 1);
    EXPECT_EQ(FindFile("em.dat\\b.mot"), nullptr);
    const auto* a = static_cast<const std::uint8_t*>(FindFile("em.dat\\a.mot", &size));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[0], 4);
    EXPECT_EQ(size, 2u);
    const auto* c = static_cast<const std::uint8_t*>(FindFile("em.dat\\c.mot", &size));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(size, 6u);
}

TEST_F(cRegistryFixture, FirstLookupsFromManyThreadsAgree)
{
    // Workers race to the first member look-ups of packs just registered.
    std::vector<DatMember> members;
    // Each member's single byte is its index cut to eight bits, so member 294 holds 294 - 256 =
    // 38.
    for (int i = 0; i < 300; ++i)
        members.push_back({"m" + std::to_string(i) + ".mot", "mot", Bytes(1, static_cast<std::uint8_t>(i))});
    std::vector<Bytes> packs(8, BuildDat(members));
    // Registering the packs anew each round makes the first look-ups race again. Registration and
    // removal stay outside the threads' lifetime.
    for (int round = 0; round < 4; ++round) {
        for (std::size_t p = 0; p < packs.size(); ++p)
            Register(packs[p], ("p" + std::to_string(p) + ".dat").c_str());
        std::vector<std::thread> workers;
        // One counter for each worker, so the threads share no variable they write to.
        std::vector<int> wrong(4, 0);
        for (int w = 0; w < 4; ++w)
            workers.emplace_back([&, w] {
                for (std::size_t p = 0; p < packs.size(); ++p)
                    for (int i = 0; i < 300; i += 7) {
                        const std::string path = "p" + std::to_string(p) + ".dat\\m" + std::to_string(i) + ".mot";
                        const auto* m = static_cast<const std::uint8_t*>(FindFile(path.c_str()));
                        wrong[w] += m == nullptr || *m != static_cast<std::uint8_t>(i);
                    }
            });
        for (std::thread& t : workers)
            t.join();
        EXPECT_EQ(wrong, std::vector<int>(4, 0)) << "round " << round;
        for (Bytes& pack : packs)
            FileRegistry::Remove(pack.data());
    }
}
