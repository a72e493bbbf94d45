// The cross-scene managers the splash scene holds (the game data store, the global game manager, the two
// sound managers, the UI style manager, the gift overlay, the car unlock offer, and those later modules add),
// and the bootstrap that creates them and loads the game data at once for a scene started directly.
#pragma once

#include <functional>
#include <string>

namespace scenes {

// Builds the manager objects: the game data store, the global game manager, the in-level and the global
// sound manager (players on child objects, clips from the clip library), the UI style manager with the
// game's nine text styles, the gift overlay (GlobalGiftManager on its own canvas), then every added builder
// in the order added, then the unlock-offer panel (UnlockItemManager, handed to the permanent UI's panel
// holder when one was built). Inside a scene build they wake with
// the scene; outside, at once.
void CreateCrossSceneManagers();

// Adds a further cross-scene manager (the gift manager, the UI style manager, an ad plugin, ...) built by
// CreateCrossSceneManagers after the ones above. A second builder under the same name replaces the first.
void AddCrossSceneManagerBuilder(const std::string& name, std::function<void()> build);

// For a run that starts in any scene but the consent and splash scenes: creates the cross-scene managers
// unless they are running already, and loads the game data as the splash does, without its waits. Call it
// before loading the scene and outside a scene build. False (with the data store's error line logged) when
// the data could not be loaded.
bool BootstrapCrossSceneManagers();

}  // namespace scenes
