#pragma once

// The objects of the ad mediation that live for the whole run: the mediation controller, the
// adapters of its networks in lookup order, and the rewarded relay. Built into the first scene;
// each makes its object survive scene loads when it starts.
void buildMediationObjects();
