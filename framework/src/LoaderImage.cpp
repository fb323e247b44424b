/*
 * Downloads the picture at Url on start, registers its bytes as a texture under an id made from
 * that URL, and points the image at the id. A failed download or an undecodable body is logged
 * with the URL and leaves the current texture in place.
 */
#include "framework/LoaderImage.h"

#include "engine/Images.h"
#include "framework/FrameworkHooks.h"
#include "framework/Logger.h"

namespace Hollowpine {

void LoaderImage::Start() {
    if (Url.empty()) return;
    Engine::WeakRef<LoaderImage> self(this);
    FrameworkHooks::Current().Fetch(Url, [self](WebResponse response) {
        // The image may be gone by the time the download ends.
        if (LoaderImage* image = self.Get()) image->OnDownloaded(response);
    });
}

void LoaderImage::OnDownloaded(const WebResponse& response) {
    if (!response.succeeded()) {
        std::string reason;
        // An unfinished request reports its error or "no answer"; a finished one reports its
        // status, such as "HTTP status 404", plus any error text.
        if (!response.completed)
            reason = response.error.empty() ? "no answer" : response.error;
        else
            reason = "HTTP status " + std::to_string(response.status) +
                     (response.error.empty() ? "" : " " + response.error);
        Logger::Log("LoaderImage", Url + ": " + reason);
        return;
    }
    const std::string id = TextureIdFor(Url);
    std::string error;
    if (!Engine::Images::FromBytes(id, response.body, error)) {
        Logger::Log("LoaderImage", Url + ": " + error);
        return;
    }
    if (Engine::RawImage* image = logo.Get()) image->texture = id;
}

}  // namespace Hollowpine
