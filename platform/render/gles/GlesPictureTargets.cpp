/*
 * Keeps one framebuffer per picture name and swaps it for a new one when the requested size
 * changes. `bind` makes or remakes the entry and binds it for drawing, and `texture` then gives
 * its colour texture to whoever shows the picture.
 */
#include "platform/render/gles/GlesPictureTargets.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/window/GlCheck.h"

namespace orb {

GlesPictureTargets::GlesPictureTargets() {
  GLint textureSize = 1;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize_);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
  // The depth renderbuffer and the colour texture share one size, so the smaller limit holds for
  // both.
  maxSize_ = std::min(maxSize_, textureSize);
}

GlesPictureTargets::~GlesPictureTargets() {
  for (const auto& [name, target] : targets_) {
    release(target);
  }
}

bool GlesPictureTargets::bind(const RenderTarget& target, int& width, int& height) {
  // With a limit of 4096, a request for 5000 by 0 becomes 4096 by 1. Entries store the clamped
  // size, so an oversized request still matches on the next call and is not remade.
  width = std::clamp(target.width, 1, static_cast<int>(maxSize_));
  height = std::clamp(target.height, 1, static_cast<int>(maxSize_));
  auto found = targets_.find(target.name);
  if (found == targets_.end()) {
    found = targets_.emplace(target.name, make(target.name, width, height)).first;
  } else if (found->second.width != width || found->second.height != height) {
    release(found->second);
    found->second = make(target.name, width, height);
  }
  // An incomplete target stays in the map, so it is neither remade nor logged again until its size
  // changes.
  if (!found->second.complete) {
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, found->second.framebuffer);
  return true;
}

// Look the texture up again after a `bind`: a size change deletes the old one.
GLuint GlesPictureTargets::texture(std::string_view name) const {
  const auto found = targets_.find(name);
  return found != targets_.end() ? found->second.colour : 0;
}

GlesPictureTargets::Target GlesPictureTargets::make(const std::string& name, int width,
                                                    int height) {
  Target target;
  target.width = width;
  target.height = height;
  glGenTextures(1, &target.colour);
  glBindTexture(GL_TEXTURE_2D, target.colour);
  // This storage is immutable, which is why a new size needs a new texture.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  target.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves the default framebuffer bound; `bind` binds the new one afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glCheckErrors("GlesPictureTargets::make");
  if (!target.complete) {
    Log::error("RendererGles: the picture \"" + name + "\" cannot be drawn into");
  }
  return target;
}

void GlesPictureTargets::release(const Target& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.depth);
  glDeleteTextures(1, &target.colour);
}

}  // namespace orb
