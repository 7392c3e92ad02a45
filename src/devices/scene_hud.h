#pragma once
// The HUD of the running gameplay scene as devices use it: its panels, fades and the player's
// controls. The registry holds it as the interface the gameplay spine knows; devices sit above
// the HUD and reach the whole of it.
class ReferenceManager;
class UIController;

UIController& sceneHud(const ReferenceManager& registry);
