/*
 * Reads the bytes ahead of the movie data into memory, demuxes them on one output into a header
 * queue, and runs the header analysis after each pass until it succeeds. No decoder or thread is
 * started. The byte buffer, queue storage and demuxer work area are locals that outlive the loop.
 */
#include "movie/UsfProbe.h"

#include "hw/debug/HwDebug.h"
#include "movie/MovieInput.h"
#include "movie/MovieSource.h"
#include "movie/UsfDemuxer.h"
#include "movie/UsfHeader.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 64;
constexpr int kPasses = 256;

} // namespace

bool UsfReadPictureSize(const char* path, int* width, int* height)
{
    std::unique_ptr<cMovieSource> source = OpenMovieFile(path);
    const std::uint64_t headerEnd = source ? UsfFindDataStart(*source) : 0;
    // The size is capped at 16 MiB (1 << 24). A null source gives 0 bytes, and the empty test
    // below then returns before source is used.
    std::vector<std::uint8_t> bytes(std::size_t(std::min<std::uint64_t>(headerEnd, 1u << 24)));
    if (bytes.empty() || source->ReadAt(0, bytes.data(), bytes.size()) != bytes.size() ||
        UsfHeader::Identify(bytes.data(), bytes.size()) != 1) {
        HwDebugPrint("[Movie] %s has no movie header", path ? path : "(null)");
        return false;
    }
    cMovieInput input;
    input.UseMemory(bytes.data(), bytes.size());
    std::vector<MovieRegion> storage(std::size_t(kEntries) * cMovieQueue::kLanes);
    cMovieQueue headerQueue;
    headerQueue.Init(storage.data(), kEntries);
    std::vector<std::uint8_t> work(UsfDemuxer::WorkSize(1));
    UsfDemuxer* demuxer = UsfDemuxer::Create(1, work.data(), work.size());
    if (!demuxer)
        return false;
    demuxer->SetInput(&input.Queue());
    demuxer->SetOutput(0, &headerQueue, 0, -1);
    demuxer->Start();
    demuxer->EndInput();
    UsfHeader header;
    bool read = false;
    // At most 256 passes, so a header that never completes ends in false instead of looping
    // forever.
    for (int pass = 0; pass < kPasses && !read && !header.Failed() && demuxer->GetState() != UsfDemuxer::kError;
         ++pass) {
        demuxer->Execute();
        read = header.Analyze(headerQueue) == 1;
    }
    // Destroyed while its work buffer still exists; the video info read next belongs to header,
    // not to the demuxer.
    UsfDemuxer::Destroy(demuxer);
    const UsfVideoInfo& video = header.Header().video;
    if (!read || !video.present || video.width <= 0 || video.height <= 0) {
        HwDebugPrint("[Movie] %s: no video stream in the header", path);
        return false;
    }
    *width = video.width;
    *height = video.height;
    return true;
}
