// The stream file object: open, piecewise reads and close of a kept file,
// its refusals, and a missing file ending in the error state.

#include "ArchiveRuntime.h"

#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsStmIoObj.h"
#include "hw/debug/HwDebug.h"
#include "platform/os/Clock.h"

#include <vector>

using namespace fixtures;
using namespace archive_test;

namespace {

// Fixture that drives one stream object by hand: its state moves on when the test calls
// ExecuteServer, so StepFrom has to be called after each request.
class StreamFile : public cArchiveLibrary {
protected:
    // Steps the object until it leaves the state it is in.
    int StepFrom(CriFsStmIoObj* s, int state)
    {
        // Unsigned subtraction keeps the elapsed time right even if the millisecond counter wraps.
        // After kWaitMs the loop ends with the old state, so the caller's comparison fails instead
        // of the test hanging.
        const std::uint32_t start = Platform::GetMilliseconds();
        while (s->GetState() == state && Platform::GetMilliseconds() - start < kWaitMs) {
            s->ExecuteServer();
            Platform::SleepMilliseconds(1);
        }
        return s->GetState();
    }
    // Storage for the object, exactly as large as Create demands. As a fixture member it outlives
    // the object, which the tests end with Destroy.
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(CriFsStmIoObj::GetWorkSize());
};

TEST_F(StreamFile, OpensReadsPiecesAndClosesTheKeptFile)
{
    // Because 7 is odd, i * 7 cut to a byte repeats only after 256 positions, so a read from a
    // wrong nearby offset shows. Byte 100, for example, is 700 - 512 = 188.
    Bytes data(300);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    WriteFile(folder_ + "/st/stream.bin", data);
    // Taken as a base because the checks below are about this one file, whatever else the library
    // holds open.
    const std::size_t before = criFsIo_OpenCount();
    CriFsStmIoObj* s = CriFsStmIoObj::Create(memory.data(), memory.size());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Read(0, 4, data.data(), 4, 0), 0) << "not open";
    // OpenFile only registers the path, RequestOpen starts the opening, and the server steps
    // finish it. These calls answer 1 for accepted and 0 for refused.
    ASSERT_EQ(s->OpenFile(nullptr, "st/stream.bin"), 1);
    ASSERT_EQ(s->RequestOpen(), 1);
    EXPECT_EQ(s->GetState(), CriFsStmIoObj::kOpening);
    ASSERT_EQ(StepFrom(s, CriFsStmIoObj::kOpening), CriFsStmIoObj::kOpen);
    EXPECT_EQ(s->GetFileSize(), 300);
    EXPECT_EQ(criFsIo_OpenCount(), before + 1) << "the file is kept open";
    // The offsets jump back and forth, so each read must go to its own position. At 290 only 300 -
    // 290 = 10 of the 16 bytes exist: the object must return to kOpen, not to an error, and report
    // 10.
    for (const std::int64_t offset : {100, 0, 290}) {
        Bytes piece(16, 0xEE);
        ASSERT_EQ(s->Read(offset, 16, piece.data(), 16, 0), 1) << offset;
        EXPECT_EQ(s->GetState(), CriFsStmIoObj::kReading);
        ASSERT_EQ(StepFrom(s, CriFsStmIoObj::kReading), CriFsStmIoObj::kOpen) << offset;
        const std::int64_t n = std::min<std::int64_t>(16, 300 - offset);
        EXPECT_EQ(s->GetReadSize(), n) << offset;
        EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + n, data.begin() + offset)) << offset;
    }
    EXPECT_EQ(criFsIo_OpenCount(), before + 1) << "reads reuse the kept file";
    Hw::cDebugCapture capture;
    EXPECT_EQ(s->OpenFile(nullptr, "st/stream.bin"), 0);
    EXPECT_NE(capture.Text().find("E09011612F"), std::string::npos);
    // Closing an open file takes server steps too. The file counts as released only once kClosed
    // is reached, and Destroy comes after that.
    s->Close();
    EXPECT_EQ(s->GetState(), CriFsStmIoObj::kClosing);
    EXPECT_EQ(StepFrom(s, CriFsStmIoObj::kClosing), CriFsStmIoObj::kClosed);
    EXPECT_EQ(criFsIo_OpenCount(), before);
    EXPECT_EQ(s->GetFileSize(), -1) << "only while open";
    s->Destroy();
}

TEST_F(StreamFile, AMissingFileEndsInErrorAndCloseClearsIt)
{
    CriFsStmIoObj* s = CriFsStmIoObj::Create(memory.data(), memory.size());
    ASSERT_NE(s, nullptr);
    Hw::cDebugCapture capture;
    // A negative id is refused and registers nothing, so the RequestOpen that follows has nothing
    // to open.
    EXPECT_EQ(s->OpenFileById(nullptr, -1), 0);
    EXPECT_NE(capture.Text().find("E09031608F:Specified id(-1) is invalid."), std::string::npos);
    EXPECT_EQ(s->RequestOpen(), 0) << "nothing registered";
    ASSERT_EQ(s->OpenFile(nullptr, "st/none.bin"), 1);
    ASSERT_EQ(s->RequestOpen(), 1);
    // StepFrom returns on any change of state, so an intermediate state could come before the
    // error. Up to three changes are followed before the result is judged.
    int state = s->GetState();
    for (int i = 0; i < 3 && state != CriFsStmIoObj::kError; ++i)
        state = StepFrom(s, state);
    EXPECT_EQ(state, CriFsStmIoObj::kError);
    // From the error state Close reaches kClosed at once, without the kClosing steps that an open
    // file needs.
    s->Close();
    EXPECT_EQ(s->GetState(), CriFsStmIoObj::kClosed);
    s->Destroy();
}

TEST_F(StreamFile, CreationNeedsItsWorkSize)
{
    Hw::cDebugCapture capture;
    // One byte too few and a null area both give no object.
    EXPECT_EQ(CriFsStmIoObj::Create(memory.data(), CriFsStmIoObj::GetWorkSize() - 1), nullptr);
    EXPECT_EQ(CriFsStmIoObj::Create(nullptr, 4096), nullptr);
    EXPECT_NE(capture.Text().find("E08121829F:Failed to create CriFsStmIoObj."), std::string::npos);
}

} // namespace
