#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/render/RenderTarget.h"

namespace orb {

// The offscreen pictures cameras draw into: per target name, an RGBA8 texture (display-ready
// sRGB-encoded colour, bottom row first as GL stores it) with a 24-bit depth buffer, made on
// first use and made again when the target's size changes. Needs the GL context for its whole
// life. Main thread only.
class GlesPictureTargets {
 public:
  GlesPictureTargets();
  ~GlesPictureTargets();
  GlesPictureTargets(const GlesPictureTargets&) = delete;
  GlesPictureTargets& operator=(const GlesPictureTargets&) = delete;

  // Binds the framebuffer of `target`, at its size (clamped to what the GPU can hold), which is
  // written to `width` and `height`. False, and logged each time it is made so, when the
  // framebuffer is incomplete: then nothing is bound.
  bool bind(const RenderTarget& target, int& width, int& height);
  // The picture's texture; 0 until a camera has drawn into it.
  GLuint texture(std::string_view name) const;

 private:
  struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool complete = false;
  };

  static Target make(const std::string& name, int width, int height);
  static void release(const Target& target);

  GLint maxSize_ = 1;
  std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace orb
