/*
 * Implements the objects the device hands out: their reference counts, CPU-side storage and lock
 * rules. A texture owns one surface per face and level, and those surfaces pass their reference
 * counting on to the texture. A surface makes its storage on first access, and a whole-surface
 * fill waits as a single texel until then. Unlocking after a possible write raises a revision
 * number. Queries submit begin and end commands to the device and accept only the answer that
 * carries the number of the last end.
 */
#include "platform/gpu/GpuResource.h"

#include "platform/os/Log.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuFormat.h"

#include <cstring>
#include <mutex>

ULONG IUnknownShaped::AddRef()
{
    return ++refs_;
}

ULONG IUnknownShaped::Release()
{
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    const ULONG left = --refs_;
    if (left == 0) {
        delete this;
    }
    return left;
}

IDirect3DResource9::IDirect3DResource9(cGpuDevice* device, D3DRESOURCETYPE type, DWORD usage, D3DPOOL pool)
    : device_(device), type_(type), usage_(usage), pool_(pool)
{
}

HRESULT IDirect3DResource9::GetDevice(IDirect3DDevice9** device)
{
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // This reference belongs to the caller, who has to release it.
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

void IDirect3DResource9::SetDebugName(const char* name)
{
    std::lock_guard<std::recursive_mutex> guard(device_->Lock());
    name_ = name != nullptr ? name : "";
}

std::string IDirect3DResource9::DebugName() const
{
    // Returns a copy made under the lock, so a later rename cannot change what the caller holds.
    // LockRect calls this with the lock already taken, which works only because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> guard(device_->Lock());
    return name_;
}

// ---- surfaces

IDirect3DSurface9::IDirect3DSurface9(cGpuDevice* device, IDirect3DBaseTexture9* container, UINT width, UINT height,
                                     D3DFORMAT format, DWORD usage, D3DPOOL pool, D3DMULTISAMPLE_TYPE multisample,
                                     DWORD quality, bool lockable)
    : IDirect3DResource9(device, D3DRTYPE_SURFACE, usage, pool),
      container_(container), width_(width), height_(height), format_(format), multisample_(multisample),
      quality_(quality), lockable_(lockable), pitch_(GpuRowPitch(format, width)),
      bytes_(GpuLevelBytes(format, width, height))
{
}

void IDirect3DSurface9::MakeStorage() const
{
    // Left unwritten only where a whole-surface fill writes every texel next.
    bits_.reset(new std::uint8_t[bytes_]);
    // Zeroing is skipped only if the fill covers every byte: 4-byte texels at 64 x 64 give a pitch
    // of 256 and 16384 bytes in all. Otherwise bytes the fill never reaches would stay
    // uninitialized.
    if (fillBytes_ == 0 || std::size_t{fillBytes_} * width_ != pitch_ || pitch_ * height_ != bytes_)
        std::memset(bits_.get(), 0, bytes_);
}

bool IDirect3DSurface9::FillWhole(const std::uint8_t* texel, std::size_t bytes)
{
    // The last two tests need a full row of texels for each unit of height. An 8 x 8 DXT1 surface
    // has a pitch of 16 and 32 bytes, less than 16 * 8 = 128, so it is refused. A format without a
    // layout has pitch 0 and fails too.
    if (bytes == 0 || bytes > sizeof fillTexel_ || width_ == 0 || height_ == 0 || pitch_ < bytes * width_ ||
        bytes_ < pitch_ * height_) {
        return false;
    }
    std::memmove(fillTexel_, texel, bytes); // the texel may be this surface's own
    // Only records the fill. Storage that already exists keeps its old bytes until Bits() is
    // called, and a second fill before that simply replaces the first.
    fillBytes_ = static_cast<std::uint8_t>(bytes);
    return true;
}

const std::uint8_t* IDirect3DSurface9::PendingFill(std::size_t* bytes) const
{
    *bytes = fillBytes_;
    // Points at the surface's own texel, so the next fill changes what the caller sees.
    return fillBytes_ != 0 ? fillTexel_ : nullptr;
}

void IDirect3DSurface9::WriteFill() const
{
    const std::size_t bytes = fillBytes_;
    // The fill stops being pending here; left set, it would be written again at the next Bits()
    // call, over anything the CPU had stored since.
    fillBytes_ = 0;
    std::uint8_t* first = bits_.get();
    for (UINT x = 0; x < width_; ++x) {
        std::memcpy(first + x * bytes, fillTexel_, bytes);
    }
    const std::size_t rowBytes = bytes * width_;
    for (UINT y = 1; y < height_; ++y) {
        // Copies the finished first row downwards, stepping by the pitch.
        std::memcpy(first + y * pitch_, first, rowBytes);
    }
}

ULONG IDirect3DSurface9::AddRef()
{
    // A contained surface never touches its own count; the texture's list owns it and destroys it.
    return container_ != nullptr ? container_->AddRef() : IDirect3DResource9::AddRef();
}

ULONG IDirect3DSurface9::Release()
{
    // Dropping the last reference through a level deletes the whole texture, this surface
    // included.
    return container_ != nullptr ? container_->Release() : IDirect3DResource9::Release();
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc)
{
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = {format_, D3DRTYPE_SURFACE, Usage(), Pool(), multisample_, quality_, width_, height_};
    return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    std::lock_guard<std::recursive_mutex> guard(Device()->Lock());
    // A surface takes one lock at a time, unlike a buffer, whose locks nest.
    if (locked == nullptr || locked_ || !lockable_ || multisample_ != D3DMULTISAMPLE_NONE) {
        Platform::LogPrint("[gpu] LockRect: surface not lockable or already locked\n");
        return D3DERR_INVALIDCALL;
    }
    // Outside the default pool both flags pass without the dynamic usage.
    if ((flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)) != 0 && (Usage() & D3DUSAGE_DYNAMIC) == 0 &&
        Pool() == D3DPOOL_DEFAULT) {
        Platform::LogPrint("[gpu] LockRect: discard needs a dynamic surface\n");
        return D3DERR_INVALIDCALL;
    }
    std::size_t offset = 0;
    if (rect != nullptr) {
        const cGpuFormatInfo* info = GpuFindFormat(format_);
        const std::int32_t align = info != nullptr && info->compressed ? 4 : 1;
        // Empty rectangles are refused. Only the left and top edges must fall on a block boundary;
        // right and bottom may end inside a block, as they must for a compressed level 10 texels
        // wide.
        if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
            static_cast<UINT>(rect->right) > width_ || static_cast<UINT>(rect->bottom) > height_ ||
            rect->left % align != 0 || rect->top % align != 0) {
            Platform::LogPrint("[gpu] LockRect: rectangle outside the surface\n");
            return D3DERR_INVALIDCALL;
        }
        // For a 64 x 64 DXT1 surface (pitch 128) locked at left 8, top 4, this is 1 * 128 + 2 * 8
        // = 144 bytes.
        offset = static_cast<std::size_t>(rect->top / align) * pitch_ +
                 GpuRowPitch(format_, static_cast<std::uint32_t>(rect->left));
    }
    // A target's picture, and a read-back into a system-memory copy, may
    // still be with the backend: fetch it unless the lock discards it.
    if (((Usage() & D3DUSAGE_RENDERTARGET) != 0 || Pool() == D3DPOOL_SYSTEMMEM) && (flags & D3DLOCK_DISCARD) == 0 &&
        !Device()->Backend()->ReadSurface(this)) {
        Platform::LogPrint(
            "[gpu] LockRect: the backend cannot read \"%s\" now; the lock holds what the CPU last wrote\n",
            DebugName().c_str());
    }
    // Set after the last refusal, so a failed call leaves the surface unlocked. A failed read-back
    // is logged but does not stop the lock.
    locked_ = true;
    lockedReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
    locked->Pitch = static_cast<std::int32_t>(pitch_);
    locked->pBits = Bits() + offset;
    return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect()
{
    std::lock_guard<std::recursive_mutex> guard(Device()->Lock());
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    // A read-only lock leaves the revision alone, so it does not make a backend's copy look
    // outdated.
    if (!lockedReadOnly_) {
        ++revision_;
    }
    return D3D_OK;
}

HRESULT IDirect3DSurface9::GetContainer(IDirect3DBaseTexture9** container)
{
    if (container == nullptr || container_ == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The caller gets its own reference to the texture and has to release it.
    container_->AddRef();
    *container = container_;
    return D3D_OK;
}

// ---- textures

IDirect3DBaseTexture9::IDirect3DBaseTexture9(cGpuDevice* device, D3DRESOURCETYPE type, UINT size0, UINT size1,
                                             UINT levels, UINT faces, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : IDirect3DResource9(device, type, usage, pool), levels_(levels), format_(format)
{
    // In the default pool only dynamic textures can be locked; in the other pools all can.
    const bool lockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
    for (UINT face = 0; face < faces; ++face) {
        UINT w = size0, h = size1;
        for (UINT level = 0; level < levels; ++level) {
            // Surfaces are stored face by face, each with its full run of levels, and Level()
            // relies on that order. Of the usage bits, a surface keeps only the render target and
            // dynamic ones.
            surfaces_.push_back(std::make_unique<IDirect3DSurface9>(device, this, w, h, format,
                                                                    usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC),
                                                                    pool, D3DMULTISAMPLE_NONE, 0, lockable));
            // Each side halves, rounding down, and stops at 1: 5 x 1 is followed by 2 x 1 and 1 x
            // 1.
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
}

IDirect3DBaseTexture9::~IDirect3DBaseTexture9() = default;

IDirect3DSurface9* IDirect3DBaseTexture9::Level(UINT face, UINT level) const
{
    // The level is tested first: with no levels at all, FaceCount() would divide by zero.
    if (level >= levels_ || face >= FaceCount()) {
        return nullptr;
    }
    // With 4 levels per face, level 1 of face 2 is entry 2 * 4 + 1 = 9.
    return surfaces_[static_cast<std::size_t>(face) * levels_ + level].get();
}

HRESULT IDirect3DBaseTexture9::LockLevel(UINT face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    IDirect3DSurface9* surface = Level(face, level);
    if (surface == nullptr) {
        Platform::LogPrint("[gpu] LockRect: no level %u of face %u\n", level, face);
        return D3DERR_INVALIDCALL;
    }
    return surface->LockRect(locked, rect, flags);
}

HRESULT IDirect3DBaseTexture9::UnlockLevel(UINT face, UINT level)
{
    IDirect3DSurface9* surface = Level(face, level);
    return surface != nullptr ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DBaseTexture9::LevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    // Face 0 can speak for every face, since the constructor gives them all the same sizes.
    IDirect3DSurface9* surface = Level(0, level);
    return surface != nullptr ? surface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DBaseTexture9::SurfaceOf(UINT face, UINT level, IDirect3DSurface9** out)
{
    IDirect3DSurface9* surface = Level(face, level);
    if (surface == nullptr || out == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The count raised is the texture's, so the texture stays alive while the caller holds one of
    // its levels.
    surface->AddRef();
    *out = surface;
    return D3D_OK;
}

IDirect3DTexture9::IDirect3DTexture9(cGpuDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9(device, D3DRTYPE_TEXTURE, width, height, levels, 1, usage, format, pool)
{
}

IDirect3DCubeTexture9::IDirect3DCubeTexture9(cGpuDevice* device, UINT size, UINT levels, DWORD usage,
                                             D3DFORMAT format, D3DPOOL pool)
    : IDirect3DBaseTexture9(device, D3DRTYPE_CUBETEXTURE, size, size, levels, 6, usage, format, pool)
{
}

// ---- buffers

cGpuBuffer::cGpuBuffer(cGpuDevice* device, D3DRESOURCETYPE type, UINT length, DWORD usage, D3DPOOL pool)
    : IDirect3DResource9(device, type, usage, pool), bytes_(length)
{
}

HRESULT cGpuBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    std::lock_guard<std::recursive_mutex> guard(Device()->Lock());
    if (data == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *data = nullptr;
    const bool dynamic = (Usage() & D3DUSAGE_DYNAMIC) != 0;
    if ((flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)) != 0 && !dynamic) {
        Platform::LogPrint("[gpu] Lock: DISCARD and NOOVERWRITE need a dynamic buffer\n");
        return D3DERR_INVALIDCALL;
    }
    if ((flags & D3DLOCK_DISCARD) != 0 && (flags & D3DLOCK_NOOVERWRITE) != 0) {
        Platform::LogPrint("[gpu] Lock: DISCARD and NOOVERWRITE together\n");
        return D3DERR_INVALIDCALL;
    }
    const std::size_t length = bytes_.size();
    // Size 0 means the rest of the buffer: offset 100 of 256 bytes gives 156. An offset past the
    // end gives 0 here instead of wrapping, and the next test refuses it.
    const std::size_t want = size == 0 ? length - (offset <= length ? offset : length) : size;
    // Comparing with the space left avoids adding offset and size, a sum that could overflow.
    if (offset > length || want > length - offset) {
        Platform::LogPrint("[gpu] Lock: range %u+%zu outside a buffer of %zu bytes\n", offset, want, length);
        return D3DERR_INVALIDCALL;
    }
    // Locks nest, and each successful one needs its own Unlock. Locks that may write are also
    // counted, for Unlock to read at the end.
    ++lockCount_;
    if ((flags & D3DLOCK_READONLY) == 0) {
        ++writeLocks_;
    }
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT cGpuBuffer::Unlock()
{
    std::lock_guard<std::recursive_mutex> guard(Device()->Lock());
    if (lockCount_ == 0) {
        return D3DERR_INVALIDCALL;
    }
    // Only the outermost unlock raises the revision, and only once, however many of the nested
    // locks could write. A write lock with a read-only lock inside it changes nothing at the first
    // Unlock and adds one at the second.
    if (--lockCount_ == 0 && writeLocks_ != 0) {
        writeLocks_ = 0;
        ++revision_;
    }
    return D3D_OK;
}

IDirect3DVertexBuffer9::IDirect3DVertexBuffer9(cGpuDevice* device, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : cGpuBuffer(device, D3DRTYPE_VERTEXBUFFER, length, usage, pool), fvf_(fvf)
{
}

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = {D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, Usage(), Pool(), Size(), fvf_};
    return D3D_OK;
}

IDirect3DIndexBuffer9::IDirect3DIndexBuffer9(cGpuDevice* device, UINT length, DWORD usage, D3DFORMAT format,
                                             D3DPOOL pool)
    : cGpuBuffer(device, D3DRTYPE_INDEXBUFFER, length, usage, pool), format_(format)
{
}

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc)
{
    if (desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *desc = {format_, D3DRTYPE_INDEXBUFFER, Usage(), Pool(), Size()};
    return D3D_OK;
}

// ---- declarations, programs, queries

IDirect3DVertexDeclaration9::IDirect3DVertexDeclaration9(cGpuDevice*, std::vector<D3DVERTEXELEMENT9> elements)
    : elements_(std::move(elements))
{
}


// A caller can pass null elements first to learn the count, which includes the end marker. The
// incoming count is not read, so the array must have room for that many elements.
HRESULT IDirect3DVertexDeclaration9::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count)
{
    if (count == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *count = static_cast<UINT>(elements_.size() + 1);
    if (elements != nullptr) {
        std::memcpy(elements, elements_.data(), elements_.size() * sizeof(D3DVERTEXELEMENT9));
        elements[elements_.size()] = D3DDECL_END;
    }
    return D3D_OK;
}

cGpuShader::cGpuShader(cGpuDevice*, std::vector<DWORD> tokens) : tokens_(std::move(tokens))
{
}


// The size is in bytes and works both ways: with a buffer it gives the room available, and on
// success it receives the program's length. A buffer that is too small fails with the size left
// unchanged.
HRESULT cGpuShader::GetFunction(void* data, UINT* size)
{
    if (size == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    const UINT bytes = static_cast<UINT>(tokens_.size() * sizeof(DWORD));
    if (data != nullptr) {
        if (*size < bytes) {
            return D3DERR_INVALIDCALL;
        }
        std::memcpy(data, tokens_.data(), bytes);
    }
    *size = bytes;
    return D3D_OK;
}

IDirect3DQuery9::IDirect3DQuery9(cGpuDevice* device, D3DQUERYTYPE type) : device_(device), type_(type) {}


DWORD IDirect3DQuery9::GetDataSize() const
{
    return type_ == D3DQUERYTYPE_EVENT ? sizeof(BOOL) : sizeof(DWORD);
}

HRESULT IDirect3DQuery9::Issue(DWORD flags)
{
    std::lock_guard<std::recursive_mutex> guard(device_->Lock());
    if (flags == D3DISSUE_BEGIN) {
        if (type_ != D3DQUERYTYPE_OCCLUSION) {
            return D3DERR_INVALIDCALL;
        }
        begun_ = true;
        // A new begin withdraws the previous result, so GetData returns S_FALSE until the next
        // end.
        issued_ = false;
        // The end subtracts this from the running total: 100 at the begin and 130 at the end count
        // as 30. An end without a begin counts as 0.
        drawsAtBegin_ = device_->PrimitivesDrawn();
        cGpuCommand command{eGpuCommand::BeginQuery};
        command.query = this;
        device_->Submit(command);
        return D3D_OK;
    }
    if (flags != D3DISSUE_END) {
        return D3DERR_INVALIDCALL;
    }
    // Without a measuring backend an occlusion query counts the primitives
    // drawn inside it, so a drawn object reads as visible.
    result_ = type_ == D3DQUERYTYPE_EVENT ? 1 : (begun_ ? device_->PrimitivesDrawn() - drawsAtBegin_ : 0);
    begun_ = false;
    issued_ = true;
    cGpuCommand command{eGpuCommand::EndQuery};
    command.query = this;
    // Numbers this end, so that Answer() can tell its result from that of an earlier end still on
    // its way.
    command.value = ++issues_;
    device_->Submit(command);
    return D3D_OK;
}

HRESULT IDirect3DQuery9::GetData(void* data, DWORD size, DWORD flags)
{
    std::lock_guard<std::recursive_mutex> guard(device_->Lock());
    // Null data or size 0 is allowed and only asks whether the result is ready.
    if (data != nullptr && size != 0 && size < GetDataSize()) {
        return D3DERR_INVALIDCALL;
    }
    if (!issued_) {
        return S_FALSE;
    }
    cGpuBackend* backend = device_->Backend();
    if (backend->MeasuresQueries()) {
        // The backend is polled only while the last end is unanswered, and the numbers are
        // compared again because the poll may have brought the answer. A backend that does not
        // measure skips this and returns the result set by Issue.
        if (answered_ != issues_) {
            backend->PollQueries((flags & D3DGETDATA_FLUSH) != 0);
        }
        if (answered_ != issues_) {
            return S_FALSE;
        }
    }
    if (data != nullptr && size != 0) {
        std::memcpy(data, &result_, sizeof(result_));
    }
    return S_OK;
}

void IDirect3DQuery9::Answer(std::uint32_t issue, DWORD value)
{
    // If end 2 is issued before end 1 is answered, the answer to 1 is ignored and the query keeps
    // waiting for 2.
    if (issue != issues_) {
        return;
    }
    answered_ = issue;
    result_ = type_ == D3DQUERYTYPE_EVENT ? 1 : value;
}
