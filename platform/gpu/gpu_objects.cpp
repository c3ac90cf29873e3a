#include "platform/gpu/gpu_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/format_info.h"
#include "platform/gpu/gpu_backend.h"
#include "platform/gpu/gpu_log.h"
#include "platform/gpu/texel_codec.h"

namespace platform {

void DeviceShared::Retire(std::unique_ptr<BackendObject> object) {
  if (!object) return;
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (backend) retired_.push_back(std::move(object));
  // Without a backend the context is gone and took its names with it.
}

std::vector<std::unique_ptr<BackendObject>> DeviceShared::TakeRetired() {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return std::move(retired_);
}

// ---------------------------------------------------------------- textures

GpuTexture::GpuTexture(std::shared_ptr<DeviceShared> shared, uint32_t width, uint32_t height,
                       uint32_t levels, uint32_t usage, Format format, Pool pool, bool internal)
    : shared_(std::move(shared)), format_(format), usage_(usage), pool_(pool), internal_(internal) {
  uint32_t count = levels == 0 ? FullMipCount(width, height) : levels;
  levels_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    Level& l = levels_[i];
    l.width = MipExtent(width, i);
    l.height = MipExtent(height, i);
    l.pitch = RowPitch(format, l.width);
    l.bytes.assign(LevelSize(format, l.width, l.height), 0);
  }
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (pool_ == Pool::kDefault && !internal_) ++shared_->default_pool_objects;
}

GpuTexture::~GpuTexture() {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (pool_ == Pool::kDefault && !internal_) --shared_->default_pool_objects;
  shared_->Retire(std::move(backend_data_));
}

uint32_t GpuTexture::GetLevelCount() const {
  return static_cast<uint32_t>(levels_.size());
}

GpuResult GpuTexture::GetLevelDesc(uint32_t level, SurfaceDesc* out) const {
  if (level >= levels_.size() || !out) return GpuResult::kInvalidCall;
  out->format = format_;
  out->type = ResourceType::kSurface;
  out->usage = usage_;
  out->pool = pool_;
  out->width = levels_[level].width;
  out->height = levels_[level].height;
  return GpuResult::kOk;
}

std::shared_ptr<GpuSurface> GpuTexture::GetSurfaceLevel(uint32_t level) {
  if (level >= levels_.size()) return nullptr;
  return std::make_shared<GpuSurface>(shared_from_this(), level);
}

bool GpuTexture::AnyLevelLocked() const {
  return std::any_of(levels_.begin(), levels_.end(), [](const Level& l) { return l.lock_count > 0; });
}

GpuResult GpuTexture::LockRect(uint32_t level, LockedRect* out, const Rect* rect, uint32_t flags) {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (level >= levels_.size() || !out) return GpuResult::kInvalidCall;
  Level& l = levels_[level];
  Rect r = rect ? *rect : Rect{0, 0, static_cast<int32_t>(l.width), static_cast<int32_t>(l.height)};
  if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
      r.right > static_cast<int32_t>(l.width) || r.bottom > static_cast<int32_t>(l.height)) {
    return GpuResult::kInvalidCall;
  }
  if (l.gpu_newer) {
    if (shared_->backend && shared_->OnRenderThread()) {
      shared_->backend->ReadBack(*this, level);
    } else {
      GpuLog("Texture lock off the render thread: rendered contents not read back");
    }
  }
  size_t offset;
  if (IsCompressed(format_)) {
    if (r.left % 4 || r.top % 4) return GpuResult::kInvalidCall;
    offset = size_t(r.top / 4) * l.pitch + size_t(r.left / 4) * GetFormatInfo(format_).block_bytes;
  } else {
    offset = size_t(r.top) * l.pitch + size_t(r.left) * BytesPerPixel(format_);
  }
  ++l.lock_count;
  if (!(flags & kLockReadOnly)) l.lock_writes = true;
  out->pitch = static_cast<int32_t>(l.pitch);
  out->bits = l.bytes.data() + offset;
  return GpuResult::kOk;
}

GpuResult GpuTexture::UnlockRect(uint32_t level) {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (level >= levels_.size() || levels_[level].lock_count == 0) return GpuResult::kInvalidCall;
  Level& l = levels_[level];
  if (--l.lock_count == 0 && l.lock_writes) {
    l.lock_writes = false;
    l.cpu_dirty = true;
    l.gpu_newer = false;
  }
  return GpuResult::kOk;
}

void GpuTexture::FillCpu(uint32_t level, const Rect& rect, uint32_t argb) {
  Level& l = levels_[level];
  uint8_t bgra[4] = {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8),
                     static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 24)};
  uint8_t pixel[8];
  if (!EncodePixel(format_, bgra, pixel)) return;
  uint32_t bpp = BytesPerPixel(format_);
  int32_t right = std::min<int32_t>(rect.right, static_cast<int32_t>(l.width));
  int32_t bottom = std::min<int32_t>(rect.bottom, static_cast<int32_t>(l.height));
  for (int32_t y = std::max(rect.top, 0); y < bottom; ++y) {
    for (int32_t x = std::max(rect.left, 0); x < right; ++x) {
      memcpy(l.bytes.data() + size_t(y) * l.pitch + size_t(x) * bpp, pixel, bpp);
    }
  }
  l.cpu_dirty = true;
  l.gpu_newer = false;
}

GpuResult GpuSurface::GetDesc(SurfaceDesc* out) const {
  return texture_->GetLevelDesc(level_, out);
}

// ----------------------------------------------------------------- buffers

GpuBuffer::GpuBuffer(std::shared_ptr<DeviceShared> shared, uint32_t length, uint32_t usage, Pool pool)
    : shared_(std::move(shared)), bytes_(length, 0), usage_(usage), pool_(pool) {
  dirty_begin = 0;
  dirty_end = length;
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (pool_ == Pool::kDefault) ++shared_->default_pool_objects;
}

GpuBuffer::~GpuBuffer() {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (pool_ == Pool::kDefault) --shared_->default_pool_objects;
  shared_->Retire(std::move(backend_data_));
}

GpuResult GpuBuffer::Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (!out) return GpuResult::kInvalidCall;
  *out = nullptr;
  uint32_t length = this->length();
  if (offset > length) return GpuResult::kInvalidCall;
  if (size == 0) size = length - offset;
  if (size > length - offset) return GpuResult::kInvalidCall;
  if (lock_count_ == 0) {
    lock_begin_ = offset;
    lock_end_ = offset + size;
  } else {
    lock_begin_ = std::min(lock_begin_, offset);
    lock_end_ = std::max(lock_end_, offset + size);
  }
  ++lock_count_;
  if (!(flags & kLockReadOnly)) lock_writes_ = true;
  *out = bytes_.data() + offset;
  return GpuResult::kOk;
}

GpuResult GpuBuffer::Unlock() {
  std::lock_guard<std::recursive_mutex> lock(shared_->mutex);
  if (lock_count_ == 0) return GpuResult::kInvalidCall;
  if (--lock_count_ == 0 && lock_writes_) {
    lock_writes_ = false;
    if (dirty_begin >= dirty_end) {
      dirty_begin = lock_begin_;
      dirty_end = lock_end_;
    } else {
      dirty_begin = std::min(dirty_begin, lock_begin_);
      dirty_end = std::max(dirty_end, lock_end_);
    }
  }
  return GpuResult::kOk;
}

std::vector<VertexElement> GpuVertexDeclaration::GetDeclaration() const {
  std::vector<VertexElement> out = elements_;
  out.push_back(DeclEnd());
  return out;
}

}  // namespace platform
