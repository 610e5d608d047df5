/*
 * Supplies a behaviour whose hooks all go through note(), so that tests can compare the order of
 * calls within one object or across several that share a journal. The journal is held by reference
 * and must outlive the component.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace orb::test {

// Writes "<label>.<hook>" into a shared journal for every hook the host calls.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  std::vector<std::string>& journal_;
  std::string label_;

 protected:
  // Appends only, so journal order is call order.
  void note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

}  // namespace orb::test
