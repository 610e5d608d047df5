#pragma once

namespace orb {

// How `Rigidbody::addForce` reads its vector:
//   Force          newtons, applied over the next physics step (depends on mass)
//   Impulse        newton-seconds, applied at once (depends on mass)
//   VelocityChange metres per second added at once (ignores mass)
//   Acceleration   metres per second squared over the next step (ignores mass)
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace orb
