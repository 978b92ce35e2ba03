#pragma once
// The allocator of the encoder's large buffers (the captured picture and the
// coefficients of a whole image). Their elements are not zeroed first: every
// one is written before it is read. A buffer of some megabytes is asked for on
// whole huge pages where the kernel offers them, so filling it costs a few
// hundred page faults instead of one for each 4 KB.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace tkr {

template <typename T> struct GroteBufferAllocator {
    using value_type = T;
    static constexpr size_t hugePage = size_t(2) << 20;

    GroteBufferAllocator() = default;
    template <typename U> GroteBufferAllocator(const GroteBufferAllocator<U>&) noexcept { }

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < 4 * hugePage)
            return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        void* p = std::aligned_alloc(hugePage, rounded);
        if (!p)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Only advice: without huge pages the buffer works as any other.
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) < 4 * hugePage)
            ::operator delete(p);
        else
            std::free(p);
    }
    // Elements made without a value are left as they are.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... A> void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <typename U> bool operator==(const GroteBufferAllocator<U>&) const noexcept { return true; }
};

template <typename T> using GroteBuffer = std::vector<T, GroteBufferAllocator<T>>;

} // namespace tkr
