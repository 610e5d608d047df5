#pragma once

#include "platform/ui/CanvasWalk.h"
#include "platform/ui/UiDrawList.h"

namespace orb {

class Image;
class Text;

// Makes the frame's UI draw list from the canvases: a quad for each image and a text for each
// label that CanvasWalk visits, in its drawing order, with their rectangles and text sizes in
// screen pixels. Build once per frame in the render stage, after late update; building refills
// the same list, so it allocates nothing once warm. Main thread only.
class UiDrawListBuilder final : private UiVisitor {
 public:
  const UiDrawList& build();
  // The list of the last build.
  const UiDrawList& list() const { return list_; }

 private:
  void visit(const UiWidget& widget) override;
  void addImage(const Image& image, const UiWidget& widget);
  void addText(const Text& text, const UiWidget& widget);

  CanvasWalk walk_;
  UiDrawList list_;
};

}  // namespace orb
