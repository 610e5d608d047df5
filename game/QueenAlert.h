#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
class MeshRenderer;
class NavMeshAgent;
}  // namespace orb

// Signals the Red Queen's chase: while her agent runs at her chase speed (which she takes when
// she sets off after the heroine and keeps until she reaches where she saw her) an exclamation
// mark bobs over her head and her dress glows a hotter red; both go when she drops back to her
// patrol pace or stands still. Reads the agent only, so the chase rules stay the Queen's. Main
// thread only.
class QueenAlert : public orb::Behaviour {
 public:
  // Her navigation agent, whose speed tells the chase.
  orb::Ref<orb::NavMeshAgent> agent;
  // Her body's mesh, tinted while she chases.
  orb::Ref<orb::MeshRenderer> body;
  // The mark over her head, shown while she chases.
  orb::Ref<orb::GameObject> mark;

  bool chasing() const { return chasing_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void show(bool chase);

  bool chasing_ = false;
  float bob_ = 0;
  float restHeight_ = 0;
};
