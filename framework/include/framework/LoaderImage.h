#pragma once
// A picture from the web: on its first frame it downloads Url (through FrameworkHooks::Fetch) and,
// when the picture arrives, `logo` shows it. A failed download (no network, an error status, bytes
// that are not a picture) logs the reason at information level, "[LoaderImage] <url>: <reason>",
// and leaves the image as it was.

#include <string>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace Hollowpine {

struct WebResponse;

class LoaderImage : public Engine::Component {
public:
    std::string Url;
    Engine::WeakRef<Engine::RawImage> logo;

    /// The texture id a downloaded picture is kept under.
    static std::string TextureIdFor(const std::string& url) { return "web:" + url; }

    void Start() override;

private:
    void OnDownloaded(const WebResponse& response);
};

}  // namespace Hollowpine
