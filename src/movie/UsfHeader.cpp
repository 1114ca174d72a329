#include "movie/UsfHeader.h"

#include "file/archive/UtfTable.h"
#include "hw/debug/HwDebug.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kTableKind = 1;

struct cTableCloser {
    void operator()(UtfTable* t) const { UtfTable::Destroy(t); }
};
using TablePtr = std::unique_ptr<UtfTable, cTableCloser>;

// A table whose rows hold no bytes could name billions of rows: more rows
// than the image has bytes are refused, so every walk over them is bounded.
TablePtr OpenTable(const std::uint8_t* data, std::size_t size)
{
    TablePtr t(UtfTable::Create(UtfDefaultAllocator(), kTableKind, data, size));
    if (t && UtfTable::GetNumRows(t.get()) > size) {
        HwDebugPrint("[Movie] a header table names %u rows in %zu bytes", UtfTable::GetNumRows(t.get()), size);
        return nullptr;
    }
    return t;
}

TablePtr OpenTable(const UsfPayload& p) { return OpenTable(p.data, p.size); }

enum class eTake { None, Dropped, Unparsed, Parsed };

// Takes the next whole chunk of the data lane and reads its header into *h.
// None: no whole chunk yet. A chunk too short for a header is finished with
// a message naming `what` (Dropped); Unparsed and Parsed leave the chunk to
// the caller.
eTake TakeChunk(cMovieQueue& queue, const char* what, MovieChunkRef* chunk, UsfChunkHeader* h)
{
    if (MovieTakeChunk(queue, cMovieQueue::kDataLane, chunk) != kGatherWhole)
        return eTake::None;
    if (chunk->length < UsfChunk::kHeaderSize) {
        HwDebugPrint("[Movie] %s chunk of %zu bytes dropped", what, chunk->length);
        MovieFinishChunk(queue, *chunk);
        return eTake::Dropped;
    }
    std::vector<std::uint8_t> scratch;
    return UsfChunk::ReadHeader(MovieChunkBytes(*chunk, scratch), chunk->length, h) ? eTake::Parsed
                                                                                      : eTake::Unparsed;
}

std::int32_t Int(const UtfTable* t, const char* name, std::uint32_t row = 0)
{
    return static_cast<std::int32_t>(UtfTable::GetU32ByName(t, row, name));
}

// The column's value, or fallback when the table has no such column.
std::int32_t IntOr(const UtfTable* t, const char* name, std::int32_t fallback)
{
    return UtfTable::FindColumn(t, name) < 0 ? fallback : Int(t, name);
}

UsfBlob Data(const UtfTable* t, const char* name)
{
    std::int64_t size = 0;
    const std::uint8_t* data = UtfTable::GetDataByName(t, 0, name, &size);
    return data && size > 0 ? UsfBlob{data, static_cast<std::size_t>(size)} : UsfBlob{};
}

void ReadPicture(const UtfTable* t, bool video, UsfVideoInfo* v)
{
    v->present = true;
    v->framerateN = Int(t, "framerate_n");
    v->framerateD = Int(t, "framerate_d");
    v->totalFrames = Int(t, "total_frames");
    v->width = Int(t, "width");
    v->height = Int(t, "height");
    v->ixsize = Int(t, "ixsize");
    v->prePadding = IntOr(t, "pre_padding", kUsfDefaultPrePadding);
    v->alphaType = Int(t, "alpha_type");
    v->mpegCodec = Int(t, "mpeg_codec");
    v->metadataCount = Int(t, "metadata_count");
    v->metadataSize = Int(t, "metadata_size");
    v->dispWidth = Int(t, "disp_width");
    v->dispHeight = Int(t, "disp_height");
    v->colorSpace = Int(t, "color_space");
    v->maxPictureSize = IntOr(t, "max_picture_size", -1);
    if (v->dispWidth == 0)
        v->dispWidth = v->width;
    if (v->dispHeight == 0)
        v->dispHeight = v->height;
    if (video) {
        v->matWidth = Int(t, "mat_width");
        v->matHeight = Int(t, "mat_height");
        v->scrnWidth = Int(t, "scrn_width");
        v->mpegDcprec = Int(t, "mpeg_dcprec");
        if (v->matWidth == 0)
            v->matWidth = v->width;
        if (v->matHeight == 0)
            v->matHeight = v->height;
        v->colourFlag = v->colorSpace == 2;
    } else {
        v->colourFlag = v->colorSpace != 0;
    }
}

std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

} // namespace

int UsfHeader::Identify(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size < 4)
        return 0;
    if (std::memcmp(bytes, "CRID", 4) != 0) {
        HwDebugPrint("E07020701M:Input is not CRI Movie data.");
        return -1;
    }
    return 1;
}

void UsfHeader::Clear()
{
    header_ = UsfMovieHeader{};
    store_.clear();
    headerLength_ = 0;
    chunks_ = metadataChunks_ = 0;
    failed_ = false;
}

void UsfHeader::Fail(const char* message, std::uint32_t value)
{
    HwDebugPrint("%s (%08x)", message, value);
    failed_ = true;
}

const std::uint8_t* UsfHeader::Keep(const MovieChunkRef& chunk)
{
    std::vector<std::uint8_t>& copy = store_.emplace_back(chunk.length);
    std::size_t at = 0;
    for (int i = 0; i < chunk.count; ++i) {
        std::memcpy(copy.data() + at, chunk.parts[i].data, chunk.parts[i].size);
        at += chunk.parts[i].size;
    }
    return copy.data();
}

const std::uint8_t* UsfHeader::Accept(cMovieQueue& queue, const MovieChunkRef& chunk)
{
    const std::uint8_t* bytes = Keep(chunk);
    MovieFinishChunk(queue, chunk);
    headerLength_ += chunk.length;
    ++chunks_;
    return bytes;
}

void UsfHeader::ReadInventory(const UsfPayload& p)
{
    TablePtr t = OpenTable(p);
    if (!t) {
        HwDebugPrint("[Movie] the stream inventory is no table");
        return;
    }
    UsfInventory& inv = header_.inventory;
    const std::uint32_t rows = UtfTable::GetNumRows(t.get());
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint32_t kind = UtfTable::GetU32ByName(t.get(), r, "stmid");
        const std::uint32_t avbps = UtfTable::GetU32ByName(t.get(), r, "avbps");
        switch (kind) {
        case kUsfVideo:
            if (inv.videoStreams++ == 0)
                inv.videoAvbps = avbps;
            else
                inv.videoStreams = 1;
            break;
        case kUsfAlpha:
            if (inv.alphaStreams++ == 0)
                inv.alphaAvbps = avbps;
            else
                inv.alphaStreams = 1;
            break;
        case kUsfAudio:
            if (inv.audioChannels < kUsfMaxAudio)
                ++inv.audioChannels;
            break;
        case kUsfSubtitle: ++inv.subtitleStreams; break;
        case kUsfCue: ++inv.cueStreams; break;
        default: break;
        }
    }
    inv.minbuf = UtfTable::GetU32ByName(t.get(), 0, "minbuf");
    inv.avbps = UtfTable::GetU32ByName(t.get(), 0, "avbps");
    inv.fmtver = UtfTable::GetU32ByName(t.get(), 0, "fmtver");
    inv.toolsinf = Data(t.get(), "toolsinf");
    inv.enctime = Data(t.get(), "enctime");
}

void UsfHeader::ReadStreamHeader(const UsfChunkHeader& h, const UsfPayload& p)
{
    const bool wanted = (h.signature == kUsfVideo && h.channel == 0) || (h.signature == kUsfAlpha && h.channel == 0) ||
                        (h.signature == kUsfAudio && h.channel < kUsfMaxAudio) || h.signature == kUsfSubtitle ||
                        h.signature == kUsfCue;
    if (!wanted)
        return;
    TablePtr t = OpenTable(p);
    if (!t) {
        HwDebugPrint("[Movie] header of stream %08x channel %u is no table", h.signature, h.channel);
        return;
    }
    switch (h.signature) {
    case kUsfVideo: ReadPicture(t.get(), true, &header_.video); break;
    case kUsfAlpha:
        ReadPicture(t.get(), false, &header_.alpha);
        if (header_.alpha.alphaType < 0 || header_.alpha.alphaType > kUsfAlphaTypeMax)
            Fail("E12042000M:Unknown alpha type", static_cast<std::uint32_t>(header_.alpha.alphaType));
        break;
    case kUsfAudio: {
        UsfAudioInfo& a = header_.audio[h.channel];
        a.present = true;
        a.samplingRate = Int(t.get(), "sampling_rate");
        a.numChannels = Int(t.get(), "num_channels");
        a.totalSamples = Int(t.get(), "total_samples");
        a.ixsize = Int(t.get(), "ixsize");
        a.audioCodec = Int(t.get(), "audio_codec");
        a.metadataCount = Int(t.get(), "metadata_count");
        a.metadataSize = Int(t.get(), "metadata_size");
        break;
    }
    case kUsfSubtitle: {
        UsfSubtitleInfo& s = header_.subtitle;
        s.present = true;
        s.numChannels = Int(t.get(), "num_channels");
        s.timeUnit = Int(t.get(), "time_unit");
        s.ixsize = Int(t.get(), "ixsize");
        s.valid = s.numChannels != 0 && s.timeUnit != 0;
        break;
    }
    case kUsfCue: {
        UsfCueInfo& c = header_.cue;
        c.present = true;
        c.metadataCount = Int(t.get(), "metadata_count");
        c.metadataSize = Int(t.get(), "metadata_size");
        c.totalPoints = Int(t.get(), "total_points");
        c.timeUnit = Int(t.get(), "time_unit");
        c.ixsize = Int(t.get(), "ixsize");
        c.valid = c.metadataCount == 1 && c.metadataSize != 0 && c.totalPoints > 0 && c.timeUnit != 0;
        break;
    }
    default: break;
    }
}

int UsfHeader::Analyze(cMovieQueue& queue)
{
    for (;;) {
        if (failed_)
            return 0;
        MovieChunkRef chunk;
        UsfChunkHeader h;
        const eTake take = TakeChunk(queue, "header", &chunk, &h);
        if (take == eTake::None)
            return 0;
        if (take == eTake::Dropped)
            continue;
        if (take == eTake::Unparsed) {
            HwDebugPrint("[Movie] header chunk without a payload dropped");
            MovieFinishChunk(queue, chunk);
            continue;
        }
        if (chunks_ == 0 && h.signature != kUsfCrid) {
            Fail("E05063020M:Input file is not USF file.", h.signature);
            MovieGiveBackChunk(queue, cMovieQueue::kDataLane, chunk);
            return 0;
        }
        const std::uint8_t* bytes = Accept(queue, chunk);
        const UsfPayload p = UsfChunk::GetPayload(bytes, chunk.length);
        if (!p.data) {
            HwDebugPrint("[Movie] chunk %08x: payload offset and padding exceed the chunk", h.signature);
            continue;
        }
        if (h.signature == kUsfCrid) {
            ReadInventory(p);
        } else if (h.dataType == kUsfStreamHeader) {
            ReadStreamHeader(h, p);
        } else if (h.dataType == kUsfSectionEnd) {
            std::int32_t size = Max(header_.video.ixsize, header_.alpha.ixsize);
            for (const UsfAudioInfo& a : header_.audio)
                size = Max(size, a.ixsize);
            size = Max(size, Max(header_.subtitle.ixsize, header_.cue.ixsize));
            header_.readBufferSize = size;
            header_.audioChannels = header_.inventory.audioChannels;
            return failed_ ? 0 : 1;
        }
    }
}

void UsfHeader::ReadCueTable(const UsfPayload& p)
{
    TablePtr t = OpenTable(p);
    if (!t)
        return;
    const std::int32_t points = header_.cue.totalPoints > 0 ? header_.cue.totalPoints : 0;
    if (points > kUsfMaxCuePoints) {
        Fail("E09011601M:Can't allocate EventTable Memory.", static_cast<std::uint32_t>(points));
        return;
    }
    header_.events.assign(static_cast<std::size_t>(points), CueEvent{});
    const std::uint32_t rows = UtfTable::GetNumRows(t.get());
    for (std::uint32_t r = 0; r < rows && r < header_.events.size(); ++r) {
        CueEvent& e = header_.events[r];
        const char* name = UtfTable::GetStringByName(t.get(), r, "name");
        const char* parameter = UtfTable::GetStringByName(t.get(), r, "parameter");
        e.name = name && *name ? name : nullptr;
        e.nameLength = e.name ? static_cast<std::int32_t>(std::strlen(name)) : 0;
        e.time = static_cast<std::int64_t>(UtfTable::GetU64ByName(t.get(), r, "time"));
        e.timeUnit = header_.cue.timeUnit;
        e.cueType = static_cast<std::int32_t>(UtfTable::GetU32ByName(t.get(), r, "cue_type"));
        e.parameter = parameter && *parameter ? parameter : nullptr;
        e.parameterLength = e.parameter ? static_cast<std::int32_t>(std::strlen(parameter)) : 0;
    }
}

void UsfHeader::ReadMetadata(const UsfChunkHeader& h, const UsfPayload& p)
{
    ++metadataChunks_;
    switch (h.signature) {
    case kUsfVideo:
    case kUsfAlpha: {
        TablePtr t = OpenTable(p);
        if (!t)
            return;
        UsfTableImage& image = h.signature == kUsfVideo ? header_.seekIndex : header_.alphaIndex;
        image = UsfTableImage{p.data, p.size, UtfTable::GetNumRows(t.get())};
        break;
    }
    case kUsfAudio: {
        if (h.channel >= kUsfMaxAudio || header_.audio[h.channel].audioCodec != kUsfAudioCodecHca)
            return;
        TablePtr t = OpenTable(p);
        if (t)
            header_.audio[h.channel].hcaHeader = Data(t.get(), "hca_header");
        break;
    }
    case kUsfCue: ReadCueTable(p); break;
    default: break;
    }
}

int UsfHeader::AnalyzeMetadata(cMovieQueue& queue)
{
    for (;;) {
        if (failed_)
            return 0;
        MovieChunkRef chunk;
        UsfChunkHeader h;
        const eTake take = TakeChunk(queue, "metadata", &chunk, &h);
        if (take == eTake::None)
            return 0;
        if (take == eTake::Dropped)
            continue;
        if (take == eTake::Unparsed) {
            MovieFinishChunk(queue, chunk);
            continue;
        }
        if (h.dataType == kUsfStreamData) {
            MovieGiveBackChunk(queue, cMovieQueue::kDataLane, chunk);
            return 1;
        }
        const std::uint8_t* bytes = Accept(queue, chunk);
        if (h.dataType == kUsfMetadata) {
            const UsfPayload p = UsfChunk::GetPayload(bytes, chunk.length);
            if (p.data)
                ReadMetadata(h, p);
        } else if (h.dataType == kUsfSectionEnd && metadataChunks_ > 0) {
            return 1;
        }
    }
}

void UsfHeader::SkipHeaderChunks(cMovieQueue& queue)
{
    for (;;) {
        MovieChunkRef chunk;
        if (MovieTakeChunk(queue, cMovieQueue::kDataLane, &chunk) != kGatherWhole)
            return;
        std::vector<std::uint8_t> scratch;
        UsfChunkHeader h;
        const bool parsed = UsfChunk::ReadHeader(MovieChunkBytes(chunk, scratch), chunk.length, &h) != 0;
        if (parsed && h.dataType != kUsfSectionEnd && h.dataType != kUsfMetadata) {
            MovieGiveBackChunk(queue, cMovieQueue::kDataLane, chunk);
            return;
        }
        MovieFinishChunk(queue, chunk);
    }
}

int UsfHeader::SameFormat(const UsfMovieHeader& playing, const UsfMovieHeader& next, bool compareFrameRate,
                          int audioCompare)
{
    bool same = playing.video.width == next.video.width && playing.video.height == next.video.height;
    if (compareFrameRate)
        same = same && playing.video.framerateN == next.video.framerateN &&
               playing.video.framerateD == next.video.framerateD;
    if (audioCompare >= 0) {
        same = same && playing.audioChannels == next.audioChannels;
        for (int c = 0; c < kUsfMaxAudio && same; ++c)
            same = playing.audio[c].samplingRate == next.audio[c].samplingRate &&
                   playing.audio[c].numChannels == next.audio[c].numChannels;
    }
    if (!same)
        HwDebugPrint("E07092101M:Entried movie file can not be concatenated with playing file.");
    return same ? 1 : 0;
}

UsfSeekResult UsfSeekIndex::Find(const UsfTableImage& table, std::uint32_t targetFrame)
{
    UsfSeekResult result;
    TablePtr t = OpenTable(table.data, table.size);
    if (!t)
        return result;
    const std::uint32_t rows = UtfTable::GetNumRows(t.get());
    const int frameColumn = UtfTable::FindColumn(t.get(), "ofs_frmid");
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint32_t frame = UtfTable::GetU32(t.get(), r, frameColumn);
        if (frame > targetFrame) {
            if (r == 0)
                result.frame = frame;
            break;
        }
        result.offset = UtfTable::GetU64(t.get(), r, 0);
        result.frame = frame;
    }
    return result;
}
