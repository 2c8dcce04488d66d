// The pictures a renderer keeps of one cached layer (draw_list.hpp, CachedLayer) and how a
// frame's item brings them up to date, shared by every backend: each supplies its own
// picture type and a few drawing steps.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

// Picture: a backend's render target, movable. Ops, the backend's steps on pictures:
//   bool fits(const Picture&, int w, int h)  it exists at this size
//   bool make(Picture&, int w, int h)        (re)made at this size, its pixels unknown
//   void clear(Picture&)                     fully transparent
//   void copy(const Picture& from, Picture& to)   every pixel, unblended
//   void draw(Picture&, const Batch&)        blended over it
template <class Picture>
struct KeptLayer {
  struct Checkpoint {
    LayerPicture at;
    Picture picture;
  };
  Picture picture;  // the one shown
  CachedLayerState state;
  bool valid = false;  // `picture` shows `state`
  std::vector<Checkpoint> checkpoints;

  // Everything the pictures show is gone (a lost device or target).
  void lose() {
    valid = false;
    checkpoints.clear();
  }
  size_t pictureCount() const { return (valid ? 1 : 0) + checkpoints.size(); }

  // Brings the pictures to what `item` asks for; false when the picture it starts from is
  // not here (the next frame's item then starts from a blank one) or one cannot be made.
  template <class Ops>
  bool update(const CachedLayer& item, int w, int h, Ops& ops) {
    if (!ops.fits(picture, w, h)) {
      lose();
      if (!ops.make(picture, w, h)) return false;
    }
    const bool samePlace = valid && state.placement == item.placement;
    if (!samePlace && !item.rebuild) {
      lose();
      return false;
    }
    if (valid && !samePlace) checkpoints.clear();  // all at another placement
    std::vector<Picture> spare;
    auto pictureFor = [&](LayerPicture at) -> Picture* {
      Picture p;
      if (!spare.empty()) {
        p = std::move(spare.back());
        spare.pop_back();
      }
      if (!ops.fits(p, w, h) && !ops.make(p, w, h)) return nullptr;
      checkpoints.push_back({at, std::move(p)});
      return &checkpoints.back().picture;
    };
    if (item.keepShown && samePlace && !find(state.shown()))
      if (Picture* p = pictureFor(state.shown())) ops.copy(picture, *p);

    const LayerPicture from{item.first, item.firstStamp};
    if (item.rebuild) {
      ops.clear(picture);
    } else if (!(samePlace && state.shown() == from)) {
      const Checkpoint* start = find(from);
      if (!start) {
        lose();
        return false;
      }
      ops.copy(start->picture, picture);
    }
    valid = false;  // until it shows the item
    // Those not asked for let their pictures go, to be made again as new checkpoints.
    for (auto it = checkpoints.begin(); it != checkpoints.end();) {
      if (std::find(item.checkpoints.begin(), item.checkpoints.end(), it->at) !=
          item.checkpoints.end()) {
        ++it;
      } else {
        spare.push_back(std::move(it->picture));
        it = checkpoints.erase(it);
      }
    }
    size_t drawn = 0;
    for (const auto& split : item.splits) {
      for (; drawn < split.batches && drawn < item.content.size(); ++drawn)
        ops.draw(picture, item.content[drawn]);
      if (!find(split.at))
        if (Picture* p = pictureFor(split.at)) ops.copy(picture, *p);
    }
    for (; drawn < item.content.size(); ++drawn) ops.draw(picture, item.content[drawn]);
    state = {item.placement, item.count, item.stamp, {}, item.given};
    for (const auto& c : checkpoints) state.checkpoints.push_back(c.at);
    valid = true;
    return true;
  }

 private:
  const Checkpoint* find(LayerPicture at) const {
    for (const auto& c : checkpoints)
      if (c.at == at) return &c;
    return nullptr;
  }
};

}  // namespace engine
