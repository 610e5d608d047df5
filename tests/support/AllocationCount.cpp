/*
 * Replaces the global operator new and delete with malloc and free, counting calls to new while
 * allocationsDuring has the flag raised around its callback.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  // malloc(0) may return null, which would look like failure here, so 0 bytes asks for 1.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orb::test {

int allocationsDuring(void (*run)(void*), void* context) {
  allocations = 0;
  counting = true;
  run(context);
  counting = false;
  return allocations;
}

}  // namespace orb::test
