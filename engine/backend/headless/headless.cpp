/*
 * Builds the renderer, audio and platform of a run without a window and lends them out as plain
 * pointers, which hold only as long as this object lives. The recorded results are read back from
 * the platform.
 */
#include "engine/backend/headless/headless.hpp"

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/headless/recording_audio.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/core/log.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

struct HeadlessBackend::Impl {
  HeadlessOptions options;
  std::unique_ptr<SdlRenderer> renderer;
  RecordingAudio audio;
  // Keeps a reference to options, so options must stay declared above it.
  HeadlessPlatform platform{options};
};

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  if (impl_->options.render) {
    std::string why;
    impl_->renderer =
        SdlRenderer::offscreen(impl_->options.screenWidth, impl_->options.screenHeight, true, &why);
    if (!impl_->renderer) log::warn("headless: " + why + "; nothing will be drawn");
  }
}

HeadlessBackend::~HeadlessBackend() = default;

Backend HeadlessBackend::backend() {
  // The renderer is null when render is off or it could not be made.
  return Backend{impl_->renderer.get(), &impl_->audio, &impl_->platform};
}
// The platform sees changes made here on its next call, but they do not remake the renderer, which
// the constructor built from the options of that time.
HeadlessOptions& HeadlessBackend::options() { return impl_->options; }
const std::vector<std::string>& HeadlessBackend::openedUrls() const {
  return impl_->platform.openedUrls();
}
const std::vector<MailDraft>& HeadlessBackend::mails() const { return impl_->platform.mails(); }
const std::vector<std::string>& HeadlessBackend::printedFiles() const {
  return impl_->platform.printedFiles();
}
const std::vector<std::string>& HeadlessBackend::savedFiles() const {
  return impl_->platform.savedFiles();
}
const std::string& HeadlessBackend::saveDir() const { return impl_->platform.saveDir(); }

}  // namespace engine
