#pragma once

#include "platform/core/GameObject.h"

// Fills the title screen's settings panel (the object its settings button toggles, with a
// RectTransform and the Image that becomes the page background; still inactive): the main page,
// the controller page, the close button, and beside the panel the toast that confirms a copied
// link. Store links and the privacy page come from the settings "store.web", "store.android",
// "store.tumbleway.android" and "ads.policyFolder".
void buildSettingsPanel(orb::GameObject& panel);
