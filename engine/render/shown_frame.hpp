// What every renderer keeps of the frame it has shown, and when a capture may read a
// layer's kept picture instead of drawing the layer: the same rules on every backend.
#pragma once
#include <optional>

#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// The list with its cached layers' objects taken out: they are in the layers' kept
// pictures. Drawn again, it shows the frame as it was shown (a screenshot, a lazy frame).
DrawList withoutLayerContent(const DrawList& list);

// Whether a layer's kept picture, showing `held`, is exactly what `cached` asks for: a
// capture may read it then, and draws the layer itself otherwise.
bool keptPictureShows(const std::optional<CachedLayerState>& held, const CachedLayer& cached);

// Pixels read from a target drawn over premultiplied colour, back to straight alpha.
void unpremultiply(Pixels& p);

}  // namespace engine
