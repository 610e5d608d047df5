#pragma once

namespace orb::test {

// The allocations made through the global operator new while `run` runs, on any thread. A program
// that links the `test_allocation_count` library has that operator replaced by a counting one
// for its whole life, so keep such tests in programs of their own.
int allocationsDuring(void (*run)(void*), void* context);

template <class Run>
int allocationsOf(Run&& run) {
  return allocationsDuring([](void* self) { (*static_cast<Run*>(self))(); }, &run);
}

}  // namespace orb::test
