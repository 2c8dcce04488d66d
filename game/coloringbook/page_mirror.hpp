// A page as the services' worker keeps it: the bytes of its marks, brought up to date
// from what changed. Keeping a page of a million marks after every stroke, fill and undo
// then costs the game thread the new stroke's marks, not a copy of the whole drawing; the
// worker makes the record from its own bytes.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/paint_layer.hpp"

namespace tilly::colouring {

class PageMirror {
 public:
  // The page as opened: the marks `record` holds as decodePage reads them (none without a
  // record). The worker reads them from it when it first needs them.
  explicit PageMirror(std::shared_ptr<const std::string> record);
  PageMirror(const PageMirror&) = delete;
  PageMirror& operator=(const PageMirror&) = delete;

  // Game thread. The layer now holds the page as opened, all of it laid on: what the
  // changes handed over from now on are told against.
  void opened(const engine::PaintLayer& layer);
  // Game thread. Hands over what changed in `layer` since the last hand-over (or since it
  // was opened) and returns its number, for record().
  uint64_t hand(const engine::PaintLayer& layer);

  // Worker. The record of the page as handed over under number `n`; none when a later
  // hand-over has already been made into a record (the page's newer record is written).
  std::optional<std::string> record(uint64_t n);

 private:
  // A change, as the worker applies it: keep the first `keep` marks of the bytes (or of
  // those put aside at the bin), then add these.
  struct Change {
    uint64_t n;
    bool fromBinned = false;  // the bin taken back: go on from the marks it took
    bool binning = false;     // everything went: put the bytes aside, the bin may give them back
    size_t keep = 0;
    std::vector<engine::StrokeMark> added;
  };
  // What the worker's bytes are made of, as the game thread tracks it: these runs.
  struct Held {
    size_t count = 0;
    std::vector<engine::MarkRun> runs;
  };
  void apply(Change& change);

  // Game thread only.
  Held held_, binned_;
  uint64_t handed_ = 0;

  // Between the two: the changes not yet applied, under a lock held only to move them.
  std::mutex changesMutex_;
  std::deque<Change> changes_;

  // Worker only (serialised by workMutex_, which the game thread never takes).
  std::mutex workMutex_;
  std::shared_ptr<const std::string> opened_;
  std::string bytes_, binnedBytes_;
  uint64_t applied_ = 0;
};

}  // namespace tilly::colouring
