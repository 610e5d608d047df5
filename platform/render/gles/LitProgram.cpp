/*
 * Looks up the lit program's uniform locations once and sends all their values on each `use`, so
 * one call prepares it for one view. The caller then binds each batch's picture and vertex array
 * and draws.
 */
#include "platform/render/gles/LitProgram.h"

#include "platform/render/gles/SceneLighting.h"
#include "platform/render/gles/SceneShaders.h"
#include "platform/window/GlCheck.h"

namespace orb {

LitProgram::LitProgram()
    : program_("scene mesh", sceneshaders::kMeshVertex, sceneshaders::kMeshFragment),
      viewProjection_(program_.uniform("viewProjection")),
      lightDirection_(program_.uniform("lightDirection")),
      ambient_(program_.uniform("ambient")),
      diffuse_(program_.uniform("diffuse")),
      eye_(program_.uniform("eye")),
      fogColour_(program_.uniform("fogColour")),
      fogStart_(program_.uniform("fogStart")),
      fogEnd_(program_.uniform("fogEnd")),
      picture_(program_.uniform("picture")) {}

void LitProgram::use(const SceneView& view) const {
  const Vec3 light = scenelight::lightDirection();
  // Must come first: the uniform calls write to the current program.
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(lightDirection_, light.x, light.y, light.z);
  glUniform1f(ambient_, scenelight::kAmbient);
  glUniform1f(diffuse_, scenelight::kDiffuse);
  glUniform3f(eye_, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(fogColour_, view.fogColour.r, view.fogColour.g, view.fogColour.b);
  glUniform1f(fogStart_, view.fogStart);
  glUniform1f(fogEnd_, view.fogEnd);
  // A sampler takes a texture unit, not a texture name; 0 matches the GL_TEXTURE0 that the
  // renderer makes active each frame.
  glUniform1i(picture_, 0);
  glCheckErrors("LitProgram::use");
}

}  // namespace orb
