// The picture of a kept page's paint, kept beside its record: the strokes layer's picture
// as the renderer drew it, so that a page opened again shows at once rather than after
// every mark is drawn anew. The record stays what the page is; the picture only stands in
// for the record it was made with (told by that record's hash), on a screen of its size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/renderer.hpp"

namespace tilly::colouring {

// Where a page's picture is kept: beside the record, under a name of its own.
inline std::string pictureName(const std::string& page) { return page + "picture"; }

// The check hash a page record ends with, which tells it from any other; 0 when it is too
// short to have one.
uint64_t recordHash(const std::string& record);

// The layer's pixels, run-length packed (paint is mostly large areas of one colour), with
// the hash of the record they show and a check hash at the end.
std::string encodePicture(const engine::LayerPixels& pixels, uint64_t record);

struct ReadPicture {
  std::optional<engine::LayerPixels> pixels;  // stamp unset: the reader's layer gives it
  uint64_t record = 0;                        // the hash of the record it shows
  std::string problem;                        // why there are no pixels
};
ReadPicture decodePicture(const std::string& bytes);

}  // namespace tilly::colouring
