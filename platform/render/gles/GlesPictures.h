#pragma once

#include <GLES3/gl3.h>

#include <functional>
#include <map>
#include <string>

namespace orb {

// The textures of the materials' pictures, by asset name, each loaded once through
// `Service<Resources>` and stb_image and kept for this object's life. Texels are sRGB, so a
// sampler returns linear colour. Needs the GL context for its whole life. Main thread only.
class GlesPictures {
 public:
  GlesPictures();
  ~GlesPictures();
  GlesPictures(const GlesPictures&) = delete;
  GlesPictures& operator=(const GlesPictures&) = delete;

  // One white texel: what a material without a picture multiplies its colour by.
  GLuint white() const { return white_; }
  // The picture named `name` ("fig_1"), loaded on first use; `white()` when it cannot be (no
  // resources installed, no such picture, not decodable, too big), logged once per name.
  GLuint get(const std::string& name);

 private:
  GLuint load(const std::string& name);

  GLuint white_ = 0;
  // 0 for a picture that could not be loaded.
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace orb
