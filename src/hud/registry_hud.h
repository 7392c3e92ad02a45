#pragma once
// The whole HUD of the running gameplay scene. The registry holds it as the small interface the
// gameplay spine knows; devices and missions sit above the HUD and reach the whole of it.
class ReferenceManager;
class UIController;

// The registry's HUD as a UIController; throws, saying how to fix the scene data, when it is not.
UIController& registryHud(const ReferenceManager& registry);
