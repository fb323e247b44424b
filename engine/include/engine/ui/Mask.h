#pragma once
// Clipping markers. Everything under an object with an enabled Mask or RectMask2D is clipped to
// that object's rectangle: the event system ignores points outside it (for the object's
// descendants), and the renderer clips their drawing to it. A scroll view's viewport carries one.

#include "engine/Component.h"

namespace Engine {

class GameObject;

/// Clips to the rectangle of its object, using the object's graphic as the shape's look.
class Mask : public Component {
public:
    /// Draw the object's own graphic (false: it only defines the clipping area).
    bool showMaskGraphic = true;
};

/// Clips to the rectangle of its object, without a graphic.
class RectMask2D : public Component {};

/// The object carries an enabled Mask or RectMask2D.
bool ClipsChildren(const GameObject& object);

}  // namespace Engine
