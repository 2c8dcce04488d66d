// The files the desktop's chooser answers with are addresses; only local ones are taken.
#include "engine/backend/sdl/portal_chooser.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PortalChooser, OnlyLocalFileAddressesBecomePaths) {
  const struct {
    const char* uri;
    std::string path;
  } cases[] = {
      {"file:///home/anna/Pictures/beach.jpg", "/home/anna/Pictures/beach.jpg"},
      {"file:///run/user/1000/doc/3f/Oma%20und%20Opa.jpg", "/run/user/1000/doc/3f/Oma und Opa.jpg"},
      {"file:///tmp/%C3%A9t%C3%A9.png", "/tmp/\xC3\xA9t\xC3\xA9.png"},
      {"file:///tmp/100%.jpg", "/tmp/100%.jpg"},  // a lone % stays as it is
      {"file://server/share/a.jpg", ""},          // another machine's
      {"https://example.org/a.jpg", ""},
      {"file:///tmp/a%00.jpg", ""},  // a NUL would cut the path short
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pathOfFileUri(c.uri), c.path) << c.uri;
}

}  // namespace
}  // namespace engine
