#pragma once
// The engine's demo scene, shown by the game binary until the game's own screens exist: a canvas
// and an event system, a panel with a title, a row of buttons (the first logs "Demo button
// clicked" when clicked), a grid of coloured images and a scroll view of 30 list items.

namespace Engine {

class GameObject;

/// Builds the demo scene in the current scene and returns its canvas object.
GameObject& BuildDemoScene();

}  // namespace Engine
