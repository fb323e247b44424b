#pragma once
// Drawable interface elements: images, raw images and texts. Each has a colour and a flag that says
// whether it takes pointer input (the event system skips graphics that do not).

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Takes pointer input: the event system considers it when finding what is under the pointer.
    bool raycastTarget = true;
};

/// A sprite (an id of the generated artwork) tinted by `color`.
class Image : public Graphic {
public:
    std::string sprite;
    bool preserveAspect = false;
};

/// A texture shown whole (or a part of it through uvRect).
class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace Engine
