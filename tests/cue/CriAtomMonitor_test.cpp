// The monitor connection: packets and log lines only with a monitor, the
// packet layout, the send buffer's refusal, the registry and the list.

#include "CueTest.h"
#include "cue/CriAtomExVoicePool.h"
#include "cue/CriAtomMonitor.h"
#include "file/archive/ByteLoad.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace cuetest;

namespace {

// Attaches a monitor whose two outputs the tests can read back: packets collect in a 256-byte send
// buffer until Drain takes them, and log lines collect in a vector. The attachment is global, so
// API calls made in a test reach this monitor without being handed it. It has to be detached
// before the members it points to are destroyed.
class CueMonitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        monitor_.sendBuffer = &buffer_;
        // The callback is captureless, so the target vector travels through the user pointer. Each
        // line is copied into a string, which keeps it valid after the call.
        monitor_.logCallback = [](void* user, const char* line) {
            static_cast<std::vector<std::string>*>(user)->push_back(line);
        };
        monitor_.logUser = &lines_;
        MonitorAttach(&monitor_);
    }
    void TearDown() override { MonitorAttach(nullptr); }

    MonitorSendBuffer buffer_{256};
    CriAtomMonitor monitor_;
    std::vector<std::string> lines_;
    cMessages messages_;
};

// Detaching wins over everything else: even the category that passes every mask sends nothing once
// no monitor is attached.
TEST_F(CueMonitor, NothingWithoutAMonitor)
{
    MonitorAttach(nullptr);
    const MonitorParam p = MonitorParam::Int(43, 1);
    MonitorPacket(kMonitorAlways, kPacketHandle, kApiExPlayerStart, &p, 1);
    MonitorLogApi(kMonitorPlayer, kApiExPlayerStart, "%d", 1);
    EXPECT_TRUE(buffer_.Drain().empty());
    EXPECT_TRUE(lines_.empty());
}

// Pins the bytes a receiver has to parse. Numbers are big-endian, parameters follow the header
// without padding, and each starts with its 16-bit number. Only the string also carries a length.
TEST_F(CueMonitor, ApiPacketLayout)
{
    const MonitorParam params[] = {MonitorParam::Text(57, "abcde"), MonitorParam::Int(43, 0x01020304),
                                   MonitorParam::Float(120, 0.5f)};
    MonitorPacket(kMonitorPlayer, kPacketPlayerOperation, kApiExPlayerStart, params, 3);
    const std::vector<std::uint8_t> b = buffer_.Drain();
    // Header, then the string as number, length and 6 bytes, then a u32 and an f32.
    const std::size_t expected = kPacketHeaderSize + (2 + 2 + 6) + (2 + 4) + (2 + 4);
    ASSERT_EQ(b.size(), expected);
    EXPECT_EQ(ByteLoad::BE32(b.data()), expected);
    EXPECT_EQ(ByteLoad::BE16(b.data() + 4), kPacketTypeApi);
    EXPECT_EQ(b[6], 4);
    EXPECT_EQ(b[7], kPacketPlayerOperation);
    // The API number is sent with 2000 added: the player start is 47, and 2047 is 0x07FF.
    EXPECT_EQ(ByteLoad::BE16(b.data() + 16), 0x07FF);
    // These header bytes carry no value and are filled with 0xCC, so a field moved onto one of
    // them would show up here.
    for (std::size_t at : {18u, 23u, 28u, 31u})
        EXPECT_EQ(b[at], 0xCC) << at;
    const std::uint8_t* p = b.data() + kPacketHeaderSize;
    EXPECT_EQ(ByteLoad::BE16(p), 57);
    // The length counts the terminating zero, so "abcde" takes 6 bytes and the next parameter
    // starts at 2 + 2 + 6 = 10.
    EXPECT_EQ(ByteLoad::BE16(p + 2), 6);
    EXPECT_EQ(std::memcmp(p + 4, "abcde", 6), 0);
    EXPECT_EQ(ByteLoad::BE16(p + 10), 43);
    // Four different bytes make a swapped byte order visible.
    EXPECT_EQ(ByteLoad::BE32(p + 12), 0x01020304u);
    EXPECT_EQ(ByteLoad::BE32(p + 18), 0x3F000000u);
}

// Packets and log lines have separate masks. With the monitor disabled, a category that its mask
// admits is stopped too, and only the always category gets through. A packet without parameters is
// just the header.
TEST_F(CueMonitor, MasksAndTheAlwaysCategory)
{
    monitor_.packetMask = kMonitorLibrary;
    monitor_.logMask = kMonitorLibrary;
    MonitorPacket(kMonitorPlayer, kPacketPlayerOperation, 1, nullptr, 0);
    MonitorLogApi(kMonitorPlayer, 1, "%s", "x");
    EXPECT_TRUE(buffer_.Drain().empty());
    EXPECT_TRUE(lines_.empty());
    monitor_.enabled = false;
    MonitorPacket(kMonitorLibrary, kPacketConfiguration, 1, nullptr, 0);
    EXPECT_TRUE(buffer_.Drain().empty());
    MonitorPacket(kMonitorAlways, kPacketHandle, 1, nullptr, 0);
    EXPECT_EQ(buffer_.Drain().size(), kPacketHeaderSize);
}

// A packet is dropped whole, never cut. Two packets of header plus 6 bytes fit into 100 and the
// third does not, which gives one warning and leaves the first two intact. Draining makes room
// again.
TEST_F(CueMonitor, AFullBufferDropsOnlyThatPacket)
{
    MonitorSendBuffer small(100);
    monitor_.sendBuffer = &small;
    const MonitorParam p = MonitorParam::Int(43, 7);
    for (int i = 0; i < 3; ++i)
        MonitorPacket(kMonitorPlayer, kPacketPlayerOperation, i, &p, 1);
    EXPECT_EQ(messages_.Text(), "W2010111005:Not able to get a buffer for sending data.\n");
    EXPECT_EQ(small.Drain().size(), 2 * (kPacketHeaderSize + 6));
    MonitorPacket(kMonitorPlayer, kPacketPlayerOperation, 4, &p, 1);
    EXPECT_EQ(small.Drain().size(), kPacketHeaderSize + 6);
    // A clear ready flag refuses as well.
    small.SetReady(true, false);
    MonitorPacket(kMonitorPlayer, kPacketPlayerOperation, 5, &p, 1);
    EXPECT_TRUE(small.Drain().empty());
}

// The monitor is attached before the library starts, so it sees the whole run: the call first, the
// configuration second and the finalise last.
TEST_F(CueMonitor, InitialiseReportsTheConfiguration)
{
    cHeap heap;
    InstallAllocator(&heap);
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    criAtomEx_Finalize();
    // The heap is a local, so the library is finalised and the allocator removed before any later
    // check can leave the body early.
    RemoveAllocator();
    ASSERT_GE(lines_.size(), 2u);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(lines_[0].rfind("#CRIATOM, ", 0), 0u);
    EXPECT_NE(lines_[0].find(", Ex_Initialize, "), std::string::npos);
    EXPECT_NE(lines_[1].find(", ExConfig, thread_model, CRIATOMEX_THREAD_MODEL_SINGLE, server_frequency, 60.000000"),
              std::string::npos);
    EXPECT_NE(lines_[1].find("rng_if, SYSTEM, fs_config, Without FS config, context, Non"), std::string::npos);
    EXPECT_NE(lines_.back().find("Ex_Finalize"), std::string::npos);
    const std::vector<std::uint8_t> b = buffer_.Drain();
    ASSERT_GE(b.size(), kPacketHeaderSize);
    // Only the front of the drained bytes is examined, so this holds the configuration packet to
    // being the first one sent.
    EXPECT_EQ(b[7], kPacketConfiguration);
    EXPECT_EQ(ByteLoad::BE16(b.data() + 16), 2000 + kApiExConfig);
}

// A null configuration is logged with the defaults that are really used, so the middle line shows
// numbers the caller never passed.
TEST_F(CueMonitor, PoolAllocationLogsCallConfigurationAndHandle)
{
    cHeap heap;
    InstallAllocator(&heap);
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0));
    // Starting the library writes lines of its own. Clearing them makes the count of three belong
    // to the pool call alone.
    lines_.clear();
    CriAtomExVoicePoolHn pool = criAtomExVoicePool_AllocateHcaVoicePool(nullptr, nullptr, 0);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(lines_.size(), 3u);
    EXPECT_NE(lines_[0].find(", ExVoicePool_AllocateHcaVoicePool, "), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[1].find(", ExHcaVoicePoolConfig, 0, 8, 2, 48000, FALSE, CRIATOM_SOUND_RENDERER_ASR, 0"),
              std::string::npos)
        << lines_[1];
    EXPECT_NE(lines_[2].find(", ExVoicePoolHn, 0x"), std::string::npos) << lines_[2];
    criAtomExVoicePool_Free(pool);
    criAtomEx_Finalize_PC();
    RemoveAllocator();
}

// An answer counts only after the entry was acknowledged: it returns 0 before that, 1 when the
// value is stored, and 2 for an id that is not registered.
TEST_F(CueMonitor, RegistryAnswersAndReleases)
{
    monitor_.connected = true;
    int data = 0;
    MonitorEntry* e = MonitorAddEntry(&data, 77, &data, kEntryCueSheetTyped);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 1);
    EXPECT_EQ(MonitorAnswer(e->id, 5), 0);
    MonitorAcknowledge(e->id);
    EXPECT_EQ(MonitorAnswer(e->id, 5), 1);
    EXPECT_EQ(e->value, 5u);
    EXPECT_EQ(MonitorAnswer(99, 5), 2);
    MonitorSetFlag(e->id, true);
    EXPECT_TRUE(e->flag);
    // Throws away what the earlier calls sent, so that the next drain holds the release packet
    // alone.
    buffer_.Drain();
    MonitorRemoveEntry(&data);
    const std::vector<std::uint8_t> b = buffer_.Drain();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(ByteLoad::BE16(b.data() + 4), kPacketTypeRelease);
    EXPECT_EQ(ByteLoad::BE32(b.data() + 20), 1u);
    // The id is written out as 1 because the entry has been given back and its pointer is no
    // longer to be read. An answer for it now counts as unknown.
    EXPECT_EQ(MonitorAnswer(1, 5), 2);
    // Every entry can be taken once; then none is left.
    for (int i = 0; i < CriAtomMonitor::kEntries; ++i)
        EXPECT_NE(MonitorAddEntry(nullptr, 1, nullptr, kEntryCueSheet), nullptr);
    EXPECT_EQ(MonitorAddEntry(nullptr, 1, nullptr, kEntryCueSheet), nullptr);
}

TEST_F(CueMonitor, AnnouncementLayout)
{
    const std::uint8_t hash[16] = {1, 2, 3};
    MonitorEntry* e = MonitorAddEntry(nullptr, 10, nullptr, kEntryCueSheet);
    MonitorAnnounce(e, 1234, 6, hash, nullptr, "se_core");
    const std::vector<std::uint8_t> b = buffer_.Drain();
    // The fixed part is 76 bytes and the name follows with its terminating zero: 76 + 7 + 1 = 84.
    ASSERT_EQ(b.size(), 77u + 7u);
    EXPECT_EQ(ByteLoad::BE16(b.data() + 4), kPacketTypeAnnounce);
    EXPECT_EQ(ByteLoad::BE32(b.data() + 32), static_cast<std::uint32_t>(e->id));
    EXPECT_EQ(ByteLoad::BE32(b.data() + 36), 1234u);
    EXPECT_EQ(b[40], 6);
    // The 16 hash bytes start at 44, so their third byte, 3, lands on 46. Byte 60 is the first one
    // after them and is zero because the next argument is null.
    EXPECT_EQ(b[46], 3);
    EXPECT_EQ(b[60], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 76), "se_core");
}

TEST(CueTables, NamesAndRows)
{
    EXPECT_STREQ(MonitorApiName(47), "ExPlayer_Start");
    EXPECT_STREQ(MonitorApiName(122), "ExCategory_IncrementNumPlaybackCues");
    // Number 122 is the last with a name, and a number beyond the table gives null instead of a
    // string, so callers have to check before printing.
    EXPECT_EQ(MonitorApiName(123), nullptr);
    EXPECT_EQ(MonitorParameterRowOf("categories_per_playback"), 118);
    EXPECT_EQ(MonitorParameterRowOf("MAX"), 125);
    EXPECT_EQ(MonitorParameter(2).type, kMonitorU64);
    EXPECT_EQ(MonitorParameter(109).type, kMonitorRaw16);
    EXPECT_STREQ(MonitorThreadModelName(2), "CRIATOMEX_THREAD_MODEL_SINGLE");
    EXPECT_STREQ(MonitorRendererName(1), "CRIATOM_SOUND_RENDERER_NATIVE");
    EXPECT_STREQ(MonitorResumeModeName(3), "CRIATOMEX_RESUME_MODE_RESERVED");
}

// Covers both the links and the five faults. A fault is reported and the list it concerns keeps
// its count, so bad calls do not corrupt a list that is in order.
TEST(CueList, PushRemoveAndFaults)
{
    cMessages messages;
    CriList list;
    CriListNode a, b, c;
    CriList_PushBack(&list, &a);
    CriList_PushBack(&list, &b);
    CriList_PushFront(&list, &c);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.head, &c);
    EXPECT_EQ(list.tail, &b);
    CriList_Remove(&list, &b);
    EXPECT_EQ(list.tail, &a);
    // Removal clears the node's own links. That is what lets it be pushed again, since a node with
    // a link still set is refused as in a list.
    EXPECT_EQ(b.prev, nullptr);
    EXPECT_EQ(messages.Text(), "");

    CriList_PushBack(&list, &a);  // still linked
    CriList_PushFront(&list, &c);
    CriList broken;
    // A head without a tail is a state no push or remove leaves behind, so it is set by hand. The
    // reset below prepares the opposite half, a tail without a head.
    broken.head = &b;
    CriListNode d, e;
    CriList_PushBack(&broken, &d);
    broken = CriList{};
    broken.tail = &b;
    CriList_PushFront(&broken, &e);
    CriList_Remove(&list, nullptr);
    // The messages come in the order of the calls, so number 4, from pushing at the back of a
    // broken list, stands before number 3, from pushing at its front.
    EXPECT_EQ(messages.Text(), "E2009051101:CriList: Internal Error1\n"
                               "E2009051102:CriList: Internal Error2\n"
                               "E2009051104:CriList: Internal Error4\n"
                               "E2009051103:CriList: Internal Error3\n"
                               "E2009051105:CriList: Internal Error5\n");
    EXPECT_EQ(list.count, 2);
}

// The line and the packet come from separate functions, so a caller that wants both has to call
// both. 77 and 6 are set on otherwise zeroed configurations, so finding them shows that the given
// object was read.
TEST_F(CueMonitor, ConfigurationLogAndPacketGoApart)
{
    CriAtomExConfig config{};
    config.max_virtual_voices = 77;
    MonitorLogConfig(config);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("max_virtual_voices, 77"), std::string::npos) << lines_[0];
    EXPECT_TRUE(buffer_.Drain().empty()) << "the log line sends no packet";
    MonitorPacketConfig(config);
    EXPECT_EQ(lines_.size(), 1u) << "the packet writes no line";
    const std::vector<std::uint8_t> packet = buffer_.Drain();
    ASSERT_GE(packet.size(), kPacketHeaderSize);
    EXPECT_EQ(packet[7], kPacketConfiguration);
    CriAtomExAsrConfig asr{};
    asr.output_channels = 6;
    MonitorLogConfig(asr);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[1].find("output_channels, 6"), std::string::npos) << lines_[1];
    MonitorAttach(nullptr);
    MonitorLogConfig(asr);
    MonitorPacketConfig(asr);
    EXPECT_EQ(lines_.size(), 2u) << "nothing without a monitor";
}

} // namespace
