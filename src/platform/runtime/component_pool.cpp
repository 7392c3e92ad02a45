// Memory for components: fixed-size blocks in 16-byte steps up to 512 bytes, carved from 64 KiB
// chunks. A freed block is reused by the next component of its size; chunks stay with the pool.
// Like the rest of the runtime, it is used from the main thread only.
#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {

namespace {

// gcc defines __SANITIZE_ADDRESS__; clang answers __has_feature instead.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FPS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FPS_ADDRESS_SANITIZER)
constexpr bool kPooled = false;  // the address sanitizer must see every component freed
#else
constexpr bool kPooled = true;
#endif

class Pool {
 public:
  static bool takes(std::size_t size) { return kPooled && size <= kLargest; }

  void* allocate(std::size_t size) {
    SizeClass& c = classOf(size);
    if (Block* b = c.free) {
      c.free = b->next;
      return b;
    }
    if (c.next == c.end) {
      const std::size_t block = blockSize(size);
      chunks_.push_back(std::make_unique<std::byte[]>(kChunk));
      c.next = chunks_.back().get();
      c.end = c.next + kChunk / block * block;
    }
    void* p = c.next;
    c.next += blockSize(size);
    return p;
  }

  void release(void* p, std::size_t size) {
    SizeClass& c = classOf(size);
    c.free = new (p) Block{c.free};
  }

 private:
  static constexpr std::size_t kGrain = 16, kLargest = 512, kChunk = 64 * 1024;
  struct Block {
    Block* next;
  };
  struct SizeClass {
    Block* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };
  static std::size_t blockSize(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
  SizeClass& classOf(std::size_t size) { return classes_[(size + kGrain - 1) / kGrain - 1]; }

  std::array<SizeClass, kLargest / kGrain> classes_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

Pool& pool() {
  static Pool* instance = new Pool;  // never destroyed: components may be freed at any exit stage
  return *instance;
}

}  // namespace

void* Component::operator new(std::size_t size) {
  return Pool::takes(size) ? pool().allocate(size) : ::operator new(size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
  if (Pool::takes(size)) {
    pool().release(p, size);
  } else {
    ::operator delete(p, size);
  }
}

// Over-aligned components bypass the pool, whose blocks are 16-byte aligned.
void* Component::operator new(std::size_t size, std::align_val_t align) {
  return ::operator new(size, align);
}

void Component::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
  ::operator delete(p, size, align);
}

}  // namespace eng
