#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OMBRIX_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OMBRIX_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace
{
thread_local bool counting = false;
thread_local int count = 0;

void noteAllocation() noexcept
{
    if (counting)
        ++count;
}
} // namespace

#ifdef OMBRIX_SANITIZER_ALLOCATOR

// The sanitizers replace malloc and operator new themselves (a second replacement does not
// link); their allocator reports every allocation to a hook instead. Declared here because
// GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                  std::size_t),
                                                         void (*)(const volatile void*));

namespace
{
void onAllocate(const volatile void*, std::size_t) noexcept
{
    noteAllocation();
}
void onFree(const volatile void*) noexcept {}

[[maybe_unused]] const bool hooked =
    __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
} // namespace

#else

// Every heap allocation of the C++ runtime and of the framework (whose containers call
// malloc and realloc directly) passes through these; they hand over to the C library's own.
extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* p, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);
    void __libc_free(void* p);

    void* malloc(std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc(size);
    }
    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc(p, size);
    }
    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        *result = __libc_memalign(alignment, size);
        return *result != nullptr || size == 0 ? 0 : ENOMEM;
    }
    void free(void* p) noexcept
    {
        __libc_free(p);
    }
}

#endif

namespace ombrix::test
{

void AllocationCounter::begin()
{
    count = 0;
    counting = true;
}

int AllocationCounter::end()
{
    counting = false;
    return count;
}

bool AllocationCounter::probe()
{
    // Called through a volatile pointer and directly rather than through a new-expression,
    // so the optimiser cannot drop either allocation.
    void* (*volatile allocateBytes)(std::size_t) = std::malloc;
    begin();
    void* bytes = allocateBytes(16);
    const int afterMalloc = end();
    begin();
    void* object = ::operator new(sizeof(int));
    const int afterNew = end();
    ::operator delete(object);
    std::free(bytes);
    return afterMalloc == 1 && afterNew == 1;
}

} // namespace ombrix::test
