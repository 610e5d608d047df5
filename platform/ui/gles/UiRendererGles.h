#pragma once

#include <GLES3/gl3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/gles/SpriteAtlas.h"
#include "platform/ui/gles/TextLayout.h"
#include "platform/ui/gles/UiMesh.h"
#include "platform/window/GlProgram.h"

namespace orb {

class GlyphSet;

// The UI drawing of a window build, on the current OpenGL ES 3.0 context: draws the draw list
// over whatever the default framebuffer holds (the 3D view), with premultiplied-alpha blending.
// Sprites come from an atlas filled as they are first drawn; texts from a glyph atlas per font,
// DejaVu Sans first and WenQuanYi Micro Hei for what it lacks (Chinese); pictures are the
// textures of the cameras' render targets. Everything that shares textures is drawn in one call,
// whatever the clips (the shader clips), and a warm frame allocates nothing.
//
// Draws into framebuffer 0 over the whole drawable. Puts back whether blending, depth test,
// face culling and scissor test were on; leaves its blend function and program in use, no vertex
// array bound and texture unit 0 active. Needs the context current for its whole life. Main
// thread only.
class UiRendererGles final : public UiRenderer {
 public:
  // The drawable's size in pixels [Limit: >= 1 each way].
  using ScreenSize = std::function<Vec2()>;
  // The texture of the render target named `name` ("map"): as a framebuffer drew it, so its
  // first row is the bottom of the picture; 0 while there is nothing to show, which draws nothing.
  using PictureLookup = std::function<GLuint(std::string_view name)>;

  // `fontsFolder` holds DejaVuSans.ttf and wqy-microhei.ttc; empty for the "Fonts" folder of
  // `Service<Resources>`'s assets, looked up when the first text is drawn.
  UiRendererGles(ScreenSize screenSize, PictureLookup picture,
                 std::filesystem::path fontsFolder = {});
  ~UiRendererGles() override;
  UiRendererGles(const UiRendererGles&) = delete;
  UiRendererGles& operator=(const UiRendererGles&) = delete;

  void draw(const UiDrawList& list) override;
  // The draw calls the last frame made.
  int drawCalls() const { return drawCalls_; }

 private:
  // A font's glyphs and the texture they are drawn from.
  struct FontAtlas;

  FontAtlas& fontFor(const std::string& fontPath);
  std::filesystem::path fontsFolder() const;
  void prepareText(const UiDrawList& list);
  void addQuad(const UiQuad& quad);
  void addText(const UiText& text);
  void upload();
  void submit(Vec2 screen);

  ScreenSize screenSize_;
  PictureLookup picture_;
  std::filesystem::path fontsFolder_;
  GlProgram program_;
  GLint screenUniform_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  std::size_t bufferBytes_ = 0;
  SpriteAtlas sprites_;
  std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
  TextLayout layout_;
  UiMesh mesh_;
  int drawCalls_ = 0;
};

}  // namespace orb
