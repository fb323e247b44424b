#pragma once
// Small builders for the game's screens: placed and stretched objects, images, texts and the two
// kinds of button in the game's theme. The buttons look disabled (dimmed with everything on them)
// whenever they cannot be pressed (ButtonLook), and a text button's caption shrinks to fit.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ProgressBar.h"

namespace Linkwell::UiKit {

/// An object placed in its parent: anchored at `anchor` (0..1 of the parent), its pivot there,
/// offset by `position`, `size` big.
Engine::GameObject& Place(const std::string& name, Engine::GameObject& parent,
                          Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
/// An object that fills its parent.
Engine::GameObject& Stretch(const std::string& name, Engine::GameObject& parent);
/// An object across the parent's width, `height` high, its top edge `top` below the parent's.
Engine::GameObject& TopBand(const std::string& name, Engine::GameObject& parent, float top,
                            float height);
/// An object that fills the parent but for `top` units at the top and `bottom` at the bottom.
Engine::GameObject& FillBetween(const std::string& name, Engine::GameObject& parent, float top,
                                float bottom);

Engine::Image& AddImage(Engine::GameObject& o, const std::string& sprite, Engine::Color color,
                        bool takesInput = false);
Engine::Text& AddText(Engine::GameObject& o, const std::string& text, int size, Engine::Color color,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft,
                      bool bold = false);

/// A rounded progress bar: `track` gets the track's picture and a fill of `height` at its start
/// edge (the reading side), and `owner` the bar component, its least width the rounded ends.
Hollowpine::ProgressBar& RoundedBar(Engine::GameObject& owner, Engine::GameObject& track,
                                    const std::string& fillName, Engine::Color trackColor,
                                    Engine::Color fillColor, float height);

/// A round button with an icon; what is added under it later (a caption) dims with it.
Engine::Button& IconButton(Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 position,
                           const std::string& icon, Engine::Color background);
/// A rounded button with a caption; `key` (when set) shows the caption's translation.
Engine::Button& TextButton(Engine::GameObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& caption, const std::string& key = {});

/// Lays the objects out two to a row across `inner` canvas units with a 20-unit gap, each as
/// wide as its column: the first row's top `top` below the parent's top, a row every `rowStep`.
void TwoColumns(const std::vector<Engine::WeakRef<Engine::GameObject>>& objects, float inner,
                float top, float rowStep);

}  // namespace Linkwell::UiKit
