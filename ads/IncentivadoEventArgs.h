#pragma once

#include <string>

// The record of a rewarded-ad event: which network caused it.
class IncentivadoEventArgs {
 public:
  std::string Red = "Unknown";

  void setRed(const std::string& r) { Red = r; }
  const std::string& getRed() const { return Red; }
};
