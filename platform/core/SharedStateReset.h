#pragma once

namespace orb {

// A reset of process-wide fields (one value for the whole run, such as a component's shared
// instance) back to the values a fresh process starts with. A component's source file joins with
// one namespace-scope registrar, beside the definitions of the fields it resets, so the reset is
// linked whenever the fields are:
//
//   const orb::SharedStateReset kReset{&PubliController::resetSharedState};
//
// Registrars are made during static initialisation, before `main`.
class SharedStateReset {
 public:
  using Function = void (*)();

  // [Limit: `reset` != nullptr]
  explicit SharedStateReset(Function reset);
};

// Runs every registered reset, in registration order: what a restarted app would start from. The
// test host calls it after destroying the world; call it with no scene object alive that still
// uses the fields. Main thread only.
void resetSharedState();

}  // namespace orb
