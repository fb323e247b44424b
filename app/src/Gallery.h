#pragma once
// The gallery: what the game binary shows until the game's screens exist. A header with the title,
// a music switch and a button that plays the level-completed chime; below it a scroll view with a
// small sample board drawn by the board's cell views, the star, lock and gift, the line palette, a
// sentence in each of the twelve languages, every generated image, and a button per sound. It is
// laid out in a column centred on wide displays and narrowed on small ones; the back key quits.
//
// An "Ads" section at the top calls up each ad format (see AdsDemo.h); a "Screens and popups"
// section at the end opens the framework's screens and popups (see GalleryPopups.h).
//
// Objects that tests look for by name: "Title", "MusicButton", "PlayButton", "SampleBoard",
// "Cell r_c" (row, column of the sample board), "Swatch 0".."Swatch 17", "Language <name>",
// "Sprite <id>", "Sound <id>", "GalleryScroll".

#include <string>

#include "SampleBoard.h"

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// The sample board's cells in the gallery, in canvas units.
inline constexpr float kSampleCellSize = 96.0f;

/// Builds the gallery's canvas in the current scene and returns it. Needs the managers of
/// BuildScene (sound, localization) for its buttons and texts; works without them too.
Engine::GameObject& BuildGallery();

/// Builds the whole scene of the binary: the save manager, the sound manager with the synthesised
/// catalogue, the localization service (`language` is the --lang option, empty for the desktop's
/// language), the event system, the advertising controller (AdsSetup.h) and the gallery.
Engine::GameObject& BuildScene(const std::string& language);

}  // namespace Linkwell
