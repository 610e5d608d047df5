/*
 * Draws a UI draw list with OpenGL ES in one pass from glyph preparation to draw calls. For each
 * frame it first collects and packs the characters of all texts, then turns the commands into one
 * mesh in list order, copies the vertices to a single buffer and issues a draw call per batch.
 * Text has to be prepared before the mesh is built, because the layout reads glyph places from the
 * packed atlas. Fonts are created on first use and kept in a map by path, while the mesh and text
 * layout are reused from frame to frame.
 */
#include "platform/ui/gles/UiRendererGles.h"

#include <array>
#include <cstddef>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/ui/gles/GlyphSet.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

constexpr const char* kDefaultFont = "DejaVuSans.ttf";
// The font for the characters the first font lacks, Chinese above all; font 0 of the collection.
constexpr const char* kFallbackFont = "wqy-microhei.ttc";

// Positions arrive in pixels from the top left, while clip space has y pointing up, hence the
// flipped y: on a screen 800 wide, x 0 and 800 become -1 and 1, and y 0 becomes 1. The clip and
// shade are flat because they must reach the fragments without interpolation.
constexpr std::string_view kVertexShader = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aShade;
out vec2 vPosition;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
flat out int vShade;
void main() {
  vPosition = aPosition;
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vShade = int(aShade + 0.5);
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

// Colours are premultiplied by alpha throughout: vertex colours, sprite texels and the result.
// The clip test runs on pixel centres, so a clip edge on a pixel boundary cuts exactly there.
constexpr std::string_view kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
uniform sampler2D uGlyphs;
in vec2 vPosition;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
flat in int vShade;
out vec4 fragColor;
void main() {
  if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x >= vClip.z ||
      vPosition.y >= vClip.w) {
    discard;
  }
  vec4 colour = vColor;
  if (vShade == 1) {
    colour *= texture(uImage, vUv);
  } else if (vShade == 2) {
    colour *= texture(uGlyphs, vUv).r;
  } else if (vShade == 3) {
    colour *= vec4(texture(uImage, vUv).rgb, 1.0);
  }
  fragColor = colour;
}
)";

void vertexAttribute(GLuint location, GLint size, GLenum type, GLboolean normalised,
                     std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, type, normalised, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

GLuint makeGlyphTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL's default minifying filter expects mipmaps, and without them the texture would be
  // incomplete; linear filtering needs only the one level uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// The enabled state of the capabilities the UI changes, restored after drawing.
class SavedCapabilities {
 public:
  SavedCapabilities() {
    for (std::size_t i = 0; i < kCapabilities.size(); ++i) {
      enabled_[i] = glIsEnabled(kCapabilities[i]);
    }
  }
  ~SavedCapabilities() {
    for (std::size_t i = 0; i < kCapabilities.size(); ++i) {
      if (enabled_[i] == GL_TRUE) {
        glEnable(kCapabilities[i]);
      } else {
        glDisable(kCapabilities[i]);
      }
    }
  }
  SavedCapabilities(const SavedCapabilities&) = delete;
  SavedCapabilities& operator=(const SavedCapabilities&) = delete;

 private:
  // The index ties each entry to its saved state in enabled_, so both arrays must keep the same
  // length.
  static constexpr std::array<GLenum, 4> kCapabilities{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
                                                       GL_SCISSOR_TEST};
  std::array<GLboolean, 4> enabled_{};
};

}  // namespace

struct UiRendererGles::FontAtlas {
  explicit FontAtlas(std::span<const FontFace> faces) : glyphs(faces) {}
  // Owns the texture name, which is why copying is ruled out. Deleting name 0 does nothing, so a
  // font that was never packed needs no special case.
  ~FontAtlas() { glDeleteTextures(1, &texture); }
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  GlyphSet glyphs;
  GLuint texture = 0;  // 0 until the glyphs are first packed
};

UiRendererGles::UiRendererGles(ScreenSize screenSize, PictureLookup picture,
                               std::filesystem::path fontsFolder)
    : screenSize_(std::move(screenSize)),
      picture_(std::move(picture)),
      fontsFolder_(std::move(fontsFolder)),
      program_("UI", kVertexShader, kFragmentShader) {
  // After a failed build the object stays usable but draws nothing: draw tests the program again,
  // and the buffer and vertex array names remain 0, which the destructor may pass to GL.
  if (!program_.valid()) {
    Log::error(program_.error());
    return;
  }
  screenUniform_ = program_.uniform("uScreen");
  // Sampler uniforms are set on the program in use and stay with it, so the units 0 and 1 that
  // submit binds to are given just once.
  glUseProgram(program_.id());
  glUniform1i(program_.uniform("uImage"), 0);
  glUniform1i(program_.uniform("uGlyphs"), 1);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  vertexAttribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
  vertexAttribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
  // Colour bytes are normalised, so 255 reads as 1.0. The shade below is not, so its byte 2 reads
  // as 2.0 and the shader can round it back to an integer.
  vertexAttribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
  vertexAttribute(3, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
  vertexAttribute(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(UiVertex, shade));
  glBindVertexArray(0);
  glCheckErrors("UiRendererGles setup");
}

UiRendererGles::~UiRendererGles() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiRendererGles::draw(const UiDrawList& list) {
  // Reset ahead of the early returns, so a frame that draws nothing reports 0 calls.
  drawCalls_ = 0;
  const Vec2 screen = screenSize_ ? screenSize_() : Vec2{};
  if (!program_.valid() || list.commands().empty() || screen.x < 1 || screen.y < 1) {
    return;
  }
  prepareText(list);
  mesh_.clear();
  for (const UiDrawCommand& command : list.commands()) {
    if (command.kind == UiDrawCommand::Kind::Quad) {
      addQuad(list.quads()[command.index]);
    } else {
      addText(list.texts()[command.index]);
    }
  }
  if (mesh_.vertices().empty()) {
    return;
  }
  upload();
  submit(screen);
}

UiRendererGles::FontAtlas& UiRendererGles::fontFor(const std::string& fontPath) {
  if (const auto found = fonts_.find(fontPath); found != fonts_.end()) {
    return *found->second;
  }
  // Reached once per path, after which the map answers. The faces are listed in order of
  // preference, the requested font before the fallback. The returned reference stays valid as
  // other fonts are added, since map entries do not move.
  const std::filesystem::path folder = fontsFolder();
  const std::array<FontFace, 2> faces{
      FontFace{fontPath.empty() ? folder / kDefaultFont : std::filesystem::path(fontPath), 0},
      FontFace{folder / kFallbackFont, 0}};
  return *fonts_.emplace(fontPath, std::make_unique<FontAtlas>(faces)).first->second;
}

std::filesystem::path UiRendererGles::fontsFolder() const {
  if (!fontsFolder_.empty()) {
    return fontsFolder_;
  }
  const Resources* resources = Service<Resources>::tryGet();
  // Without a Resources service the folder is empty, and the font names are then taken relative to
  // the working directory.
  return resources != nullptr ? resources->assetsFolder() / "Fonts" : std::filesystem::path{};
}

void UiRendererGles::prepareText(const UiDrawList& list) {
  // All texts make their requests before anything is packed, so a font used by many texts is
  // packed and uploaded at most once a frame.
  for (const UiText& text : list.texts()) {
    TextLayout::request(text, fontFor(text.fontPath).glyphs);
  }
  for (auto& [path, font] : fonts_) {
    // When pack returns false the texture already uploaded stays in use.
    if (!font->glyphs.pack()) {
      continue;
    }
    if (font->texture == 0) {
      font->texture = makeGlyphTexture();
    }
    // Rows of 1024 or 2048 bytes meet GL's default unpack alignment.
    glBindTexture(GL_TEXTURE_2D, font->texture);
    // The whole image is specified anew, as the packed bitmap may have changed its size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->glyphs.width(), font->glyphs.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->glyphs.bitmap().data());
    glCheckErrors("UiRendererGles glyph atlas");
  }
}

void UiRendererGles::addQuad(const UiQuad& quad) {
  switch (quad.kind) {
    case UiQuadKind::Plain:
      // Plain quads sample no texture, so they skip useTextures and join whatever batch is open.
      mesh_.addQuad(quad, {}, {1, 1}, UiShade::Colour);
      break;
    case UiQuadKind::Sprite: {
      const AtlasSprite& sprite = sprites_.find(quad.path, quad.scale);
      if (sprite.texture != 0) {
        mesh_.useTextures(sprite.texture, 0);
        // The mesh measures borders in sprite pixels, whichever copy is loaded.
        const auto scale = static_cast<float>(sprite.scale);
        // A copy 128 texels wide at scale 2 counts as 64 sprite pixels, so a border of 8 covers
        // the same part of the sprite in either copy.
        mesh_.addQuad(
            quad, {sprite.u0, sprite.v0, sprite.u1, sprite.v1},
            {static_cast<float>(sprite.width) / scale, static_cast<float>(sprite.height) / scale},
            UiShade::Image);
      }
      break;
    }
    case UiQuadKind::Picture: {
      const GLuint texture = picture_ ? picture_(quad.sprite) : 0;
      // A picture without a texture is skipped. The size of 1 by 1 passed below has no effect,
      // since only the Image shade is sliced.
      if (texture != 0) {
        mesh_.useTextures(texture, 0);
        // The picture's first row is its bottom.
        mesh_.addQuad(quad, {0, 1, 1, 0}, {1, 1}, UiShade::Opaque);
      }
      break;
    }
  }
}

void UiRendererGles::addText(const UiText& text) {
  FontAtlas& font = fontFor(text.fontPath);
  // No glyph of this font has been packed, so there is nothing to sample.
  if (font.texture == 0) {
    return;
  }
  mesh_.useTextures(0, font.texture);
  const UiPaint paint{text.color, text.clip, UiShade::Glyph};
  // The span points into layout_'s own storage and is used up here, before the next text
  // overwrites it.
  for (const PlacedGlyph& glyph : layout_.layOut(text, font.glyphs)) {
    mesh_.addRect(glyph.rect, {glyph.u0, glyph.v0, glyph.u1, glyph.v1}, paint);
  }
}

void UiRendererGles::upload() {
  const std::span<const UiVertex> vertices = mesh_.vertices();
  const std::size_t bytes = vertices.size_bytes();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The buffer grows but never shrinks. A vertex takes 40 bytes, so ten rectangles of six vertices
  // need 2400 and reserve 4800; later frames up to that size only overwrite the start.
  if (bytes > bufferBytes_) {
    // Room for twice as much, so that a growing UI does not reallocate every frame.
    bufferBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  glCheckErrors("UiRendererGles upload");
}

void UiRendererGles::submit(Vec2 screen) {
  // Must come before the first glDisable to record the caller's state, which its destructor puts
  // back when the function returns.
  const SavedCapabilities saved;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  // With no depth test, later shapes simply cover earlier ones, so the order of the draw list
  // decides what is on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The source is already multiplied by its alpha, so its factor is one. Half-transparent red
  // (0.5, 0, 0, 0.5) over opaque blue gives (0.5, 0, 0.5).
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(screenUniform_, screen.x, screen.y);
  glBindVertexArray(vertexArray_);
  // Batches are drawn in the order they were built; sorting them by texture would change which
  // shapes overlap which.
  for (const UiBatch& batch : mesh_.batches()) {
    if (batch.count == 0) {
      continue;
    }
    // A slot at 0 keeps its earlier binding, which does no harm as no shape in the batch samples
    // that slot.
    if (batch.image != 0) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, batch.image);
    }
    if (batch.glyphs != 0) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, batch.glyphs);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++drawCalls_;
  }
  // Unbound so that later attribute calls elsewhere cannot alter this vertex array.
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glCheckErrors("UiRendererGles draw");
}

}  // namespace orb
