/*
 * Delays a call by running it in a coroutine owned by the given behaviour.
 */
#include "ui/TimerDialog.h"

#include <utility>

#include "platform/core/Waits.h"

orb::CoroutineHandle TimerDialog::Schedule(orb::Behaviour& _behaviour, double delay,
                                           std::function<void()> task) {
  return _behaviour.startCoroutine(DoTask(delay, std::move(task)), "TimerDialog.DoTask");
}

// Parameters are taken by value because the coroutine outlives the call that started it. `task`
// must not be empty, since it is called unchecked.
orb::Task TimerDialog::DoTask(double delay, std::function<void()> task) {
  co_await orb::WaitForSeconds{delay};
  task();
}
