#include "platform/engine/Routine.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame is its own allocation, so a use after
// free is caught.
void* AllocateRoutineFrame(std::size_t size) {
    return ::operator new(size);
}
void FreeRoutineFrame(void* frame, std::size_t) noexcept {
    ::operator delete(frame);
}
#else
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled
constexpr std::size_t kBlocksPerChunk = 256;

struct FreeBlock {
    FreeBlock* next;
};

// One pool per thread; chunks are kept for the life of the process and
// blocks go back to the free list of the thread that frees them.
struct FramePools {
    std::array<FreeBlock*, kClasses> free{};
    std::vector<std::unique_ptr<std::byte[]> > chunks;
};

FramePools& Pools() {
    thread_local FramePools pools;
    return pools;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePools& pools = Pools();
    if (pools.free[c] == nullptr) {
        std::size_t blockSize = (c + 1) * kGranule;
        auto chunk = std::make_unique<std::byte[]>(blockSize * kBlocksPerChunk);
        // Hand out blocks in address order.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk.get() + i * blockSize);
            block->next = pools.free[c];
            pools.free[c] = block;
        }
        pools.chunks.push_back(std::move(chunk));
    }
    FreeBlock* block = pools.free[c];
    pools.free[c] = block->next;
    return block;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FramePools& pools = Pools();
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = pools.free[c];
    pools.free[c] = block;
}
#endif

}  // namespace engine::detail
