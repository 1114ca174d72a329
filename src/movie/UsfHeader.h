#pragma once
// The header of a movie: the stream inventory of its "CRID" table, the
// parameters of each stream from the header section, and from the
// metadata section the seek index, the alpha table, the HCA set-up blocks
// and the cue events. The analysis takes chunks from the header channel's
// queue; every chunk it reads is copied into the header's own store (the
// tables point into it) and its memory handed back to the queue's free
// lane at once.

#include "movie/MovieChunkRef.h"
#include "movie/MovieQueue.h"
#include "movie/UsfChunk.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

constexpr int kUsfMaxAudio = 32;
constexpr std::int32_t kUsfDefaultPrePadding = 64;
constexpr std::int32_t kUsfAlphaTypeMax = 7;
constexpr std::int32_t kUsfAudioCodecHca = 4;
// More cue points than this cannot be held: the event table is refused.
constexpr std::int32_t kUsfMaxCuePoints = 0x10000;

struct UsfBlob {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// A table kept whole: its image and its row count.
struct UsfTableImage {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint32_t rows = 0;
};

struct UsfVideoInfo {
    bool present = false;
    std::int32_t mpegCodec = 0, framerateN = 0, framerateD = 0, totalFrames = 0, width = 0, height = 0;
    std::int32_t ixsize = 0, prePadding = kUsfDefaultPrePadding, matWidth = 0, matHeight = 0, scrnWidth = 0;
    std::int32_t mpegDcprec = 0, metadataCount = 0, metadataSize = 0, dispWidth = 0, dispHeight = 0;
    std::int32_t colorSpace = 0, maxPictureSize = -1, alphaType = 0;
    bool colourFlag = false;
};

struct UsfAudioInfo {
    bool present = false;
    std::int32_t samplingRate = 0, numChannels = 0, totalSamples = 0, ixsize = 0, audioCodec = 0;
    std::int32_t metadataCount = 0, metadataSize = 0;
    UsfBlob hcaHeader;
};

struct UsfSubtitleInfo {
    bool present = false, valid = false;
    std::int32_t numChannels = 0, timeUnit = 0, ixsize = 0;
};

struct UsfCueInfo {
    bool present = false, valid = false;
    std::int32_t metadataCount = 0, metadataSize = 0, totalPoints = 0, timeUnit = 0, ixsize = 0;
};

struct UsfInventory {
    int videoStreams = 0, alphaStreams = 0, audioChannels = 0, subtitleStreams = 0, cueStreams = 0;
    std::uint32_t videoAvbps = 0, alphaAvbps = 0;
    std::uint32_t minbuf = 0, avbps = 0, fmtver = 0;
    UsfBlob toolsinf, enctime;
};

struct CueEvent {
    const char* name = nullptr;
    std::int32_t nameLength = 0;
    std::int64_t time = 0;
    std::int32_t timeUnit = 0;
    std::int32_t reserved0 = 0;
    std::int32_t cueType = 0;
    const char* parameter = nullptr;
    std::int32_t parameterLength = 0;
    std::int32_t reserved1 = 0;
};

struct UsfMovieHeader {
    UsfInventory inventory;
    UsfVideoInfo video, alpha;
    UsfAudioInfo audio[kUsfMaxAudio];
    UsfSubtitleInfo subtitle;
    UsfCueInfo cue;
    std::int32_t readBufferSize = 0;
    int audioChannels = 0;
    UsfTableImage seekIndex, alphaIndex;
    std::vector<CueEvent> events;
};

struct UsfSeekResult {
    std::uint64_t offset = 0;
    std::uint32_t frame = 0;
};

class UsfSeekIndex {
public:
    // The row before the first whose "ofs_frmid" exceeds the target.
    static UsfSeekResult Find(const UsfTableImage& table, std::uint32_t targetFrame);
};

class UsfHeader {
public:
    // 1 when the first 4 bytes are "CRID", 0 while fewer have come, -1 (with
    // the report) for anything else.
    static int Identify(const std::uint8_t* bytes, std::size_t size);

    // 1 once the header section has ended, 0 while more is needed (or on
    // an error: see Failed).
    int Analyze(cMovieQueue& queue);
    int AnalyzeMetadata(cMovieQueue& queue);
    // Drops section ends and metadata chunks up to the first other chunk.
    void SkipHeaderChunks(cMovieQueue& queue);
    // 1 when next can follow playing in the same output; 0 with the report.
    // audioCompare < 0 switches the audio comparison off.
    static int SameFormat(const UsfMovieHeader& playing, const UsfMovieHeader& next, bool compareFrameRate,
                          int audioCompare);

    const UsfMovieHeader& Header() const { return header_; }
    bool Failed() const { return failed_; }
    std::uint64_t HeaderLength() const { return headerLength_; }
    int ChunkCount() const { return chunks_; }
    int MetadataCount() const { return metadataChunks_; }
    // Back to an empty header (for the next movie of a joined input).
    void Clear();

private:
    void Fail(const char* message, std::uint32_t value);
    // The chunk copied into the store; null when the store cannot grow.
    const std::uint8_t* Keep(const MovieChunkRef& chunk);
    // A header chunk taken in: kept, finished and counted; its kept bytes.
    const std::uint8_t* Accept(cMovieQueue& queue, const MovieChunkRef& chunk);
    void ReadInventory(const UsfPayload& p);
    void ReadStreamHeader(const UsfChunkHeader& h, const UsfPayload& p);
    void ReadMetadata(const UsfChunkHeader& h, const UsfPayload& p);
    void ReadCueTable(const UsfPayload& p);

    UsfMovieHeader header_;
    std::deque<std::vector<std::uint8_t>> store_;
    std::uint64_t headerLength_ = 0;
    int chunks_ = 0;
    int metadataChunks_ = 0;
    bool failed_ = false;
};
