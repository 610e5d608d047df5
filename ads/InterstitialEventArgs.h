#pragma once

#include <string>

// The record of an interstitial event: which network caused it.
class InterstitialEventArgs {
 public:
  std::string Red = "Unknown";

  void setRed(const std::string& r) { Red = r; }
  const std::string& getRed() const { return Red; }
};
