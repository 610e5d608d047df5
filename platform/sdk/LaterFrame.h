#pragma once

#include <functional>
#include <string>

namespace orb {

// Runs `call` on the main thread in the timed-step stage of the frame `frames` frames after this
// one [Limit: >= 1; smaller values count as 1], the way a platform SDK's callbacks come back:
// never inside the call that asked for them. It is a timed step owned by no behaviour, so scene
// loads and deactivations do not stop it; a host shutdown drops it. An exception escaping `call`
// is logged by the host under `label`. Needs a running host.
void runOnLaterFrame(int frames, std::function<void()> call, std::string label);

}  // namespace orb
