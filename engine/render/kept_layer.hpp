// The pictures a renderer keeps of one cached layer (draw_list.hpp, CachedLayer) and how a
// frame's item brings them up to date, shared by every backend: each supplies its own
// picture type and a few drawing steps.
#pragma once
#include <algorithm>
#include <optional>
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
    auto asked = [&](LayerPicture at) {
      return std::find(item.checkpoints.begin(), item.checkpoints.end(), at) !=
             item.checkpoints.end();
    };
    // The picture the work ahead draws on: taken out of the checkpoints when it is to be
    // drawn on in place, or a copy of one that stays.
    std::optional<Picture> work;
    if (item.ahead && samePlace) work = startAhead(*item.ahead, asked(item.ahead->from), w, h, ops);
    // Those not asked for let their pictures go, to be made again as new checkpoints.
    for (auto it = checkpoints.begin(); it != checkpoints.end();) {
      if (asked(it->at)) {
        ++it;
      } else {
        spare.push_back(std::move(it->picture));
        it = checkpoints.erase(it);
      }
    }
    auto drawOn = [&](Picture& target, const std::vector<Batch>& content,
                      const std::vector<CachedLayer::Split>& splits) {
      size_t drawn = 0;
      for (const auto& split : splits) {
        for (; drawn < split.batches && drawn < content.size(); ++drawn)
          ops.draw(target, content[drawn]);
        if (!find(split.at))
          if (Picture* p = pictureFor(split.at)) ops.copy(target, *p);
      }
      for (; drawn < content.size(); ++drawn) ops.draw(target, content[drawn]);
    };
    drawOn(picture, item.content, item.splits);
    if (work) {
      const auto& ahead = *item.ahead;
      drawOn(*work, ahead.content, ahead.splits);
      if (!find(ahead.to)) checkpoints.push_back({ahead.to, std::move(*work)});
    }
    state = {item.placement, item.count, item.stamp, {}, item.given};
    for (const auto& c : checkpoints) state.checkpoints.push_back(c.at);
    valid = true;
    return true;
  }

 private:
  // The picture the work ahead starts on, nullopt when it cannot start this frame (the
  // picture it starts from is not here, or no picture can be made).
  template <class Ops>
  std::optional<Picture> startAhead(const CachedLayer::Ahead& ahead, bool fromStays, int w, int h,
                                    Ops& ops) {
    auto from = std::find_if(checkpoints.begin(), checkpoints.end(),
                             [&](const Checkpoint& c) { return c.at == ahead.from; });
    if (ahead.from.count > 0 && from == checkpoints.end()) return std::nullopt;
    if (from != checkpoints.end() && !fromStays) {
      Picture p = std::move(from->picture);
      checkpoints.erase(from);
      return p;
    }
    Picture p;
    if (!ops.make(p, w, h)) return std::nullopt;
    if (from == checkpoints.end()) {
      ops.clear(p);
    } else {
      ops.copy(from->picture, p);
    }
    return p;
  }

  const Checkpoint* find(LayerPicture at) const {
    for (const auto& c : checkpoints)
      if (c.at == at) return &c;
    return nullptr;
  }
};

}  // namespace engine
