#pragma once

class PubliController;

// Places the house-ad network's adapter, with its three page frames, among the mediation's
// networks (last in lookup order), and the consent popup with its policy-link rows among the
// long-lived objects of the first scene. The popup is prepared when the mediation has
// initialised its networks.
void buildHouseAdObjects(PubliController& controlador);
