/*
 * Looks the device up on every call, so one installed later takes over from the shared silent
 * fallback.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioSilent.h"
#include "platform/core/Service.h"

namespace orb {

AudioDevice& installedAudioDevice() {
  if (AudioDevice* device = Service<AudioDevice>::tryGet()) {
    return *device;
  }
  static AudioSilent fallback;
  return fallback;
}

}  // namespace orb
