/*
 * Records draw commands in order, each pointing into a pool of quads or texts that outlives a
 * clear.
 */
#include "platform/ui/UiDrawList.h"

namespace orb {
namespace {

template <class T>
T& reuse(std::vector<T>& entries, std::size_t& count) {
  if (count == entries.size()) {
    entries.emplace_back();
  }
  // A reused entry still holds its earlier values, so the caller must set each field it relies on.
  return entries[count++];
}

}  // namespace

void UiDrawList::clear() {
  commands_.clear();
  quadCount_ = 0;
  textCount_ = 0;
}

UiQuad& UiDrawList::addQuad() {
  commands_.push_back({UiDrawCommand::Kind::Quad, static_cast<std::uint32_t>(quadCount_)});
  return reuse(quads_, quadCount_);
}

UiText& UiDrawList::addText() {
  commands_.push_back({UiDrawCommand::Kind::Text, static_cast<std::uint32_t>(textCount_)});
  return reuse(texts_, textCount_);
}

}  // namespace orb
