/*
 * Keeps a page's mark bytes in step with a paint layer across two threads. On the game thread,
 * hand() compares the layer's runs with those last handed over and queues only the difference; on
 * the worker, record() applies the queue in order and makes the record. opened() must set the
 * starting point before the first hand() on a page that was opened with marks.
 */
#include "game/coloringbook/page_mirror.hpp"

#include <utility>

#include "game/coloringbook/page_record.hpp"

namespace tilly::colouring {

PageMirror::PageMirror(std::shared_ptr<const std::string> record) : opened_(std::move(record)) {}

void PageMirror::opened(const engine::PaintLayer& layer) {
  held_ = {layer.size(), layer.runs()};
  binned_ = {};
}

uint64_t PageMirror::hand(const engine::PaintLayer& layer) {
  Change change;
  change.n = ++handed_;
  const size_t shared = layer.sharedWith(held_.runs, held_.count);
  const size_t sharedBinned = binned_.count > 0 ? layer.sharedWith(binned_.runs, binned_.count) : 0;
  if (sharedBinned > shared) {
    change.fromBinned = true;
    change.keep = sharedBinned;
    binned_ = {};
  } else {
    // Held 500 marks and now 503: keep is 500 and three marks are copied. After undoing them keep
    // is 500 again and none are.
    change.keep = shared;
    // A clear: the bin may give these marks back, so the worker keeps their bytes aside.
    if (shared == 0 && held_.count > 0) {
      change.binning = true;
      binned_ = std::move(held_);
    }
  }
  const auto& marks = layer.marks();
  change.added.assign(marks.begin() + static_cast<std::ptrdiff_t>(change.keep), marks.end());
  held_ = {layer.size(), layer.runs()};
  std::lock_guard lock(changesMutex_);
  changes_.push_back(std::move(change));
  return handed_;
}

void PageMirror::apply(Change& change) {
  if (change.binning) {
    binnedBytes_.swap(bytes_);
    bytes_.clear();
  }
  if (change.fromBinned) {
    bytes_.swap(binnedBytes_);
    std::string().swap(binnedBytes_);
  }
  // Comes after the swaps, since keep counts marks in the bytes they chose.
  bytes_.resize(markBytes(change.keep));
  appendMarkBytes(bytes_, change.added.data(), change.added.size());
  applied_ = change.n;
}

std::optional<std::string> PageMirror::record(uint64_t n) {
  std::lock_guard work(workMutex_);
  if (n < applied_) return std::nullopt;
  // Must come before the first change is applied, whose keep counts the opened page's marks too.
  if (opened_) {
    const auto page = decodePage(*opened_);
    appendMarkBytes(bytes_, page.marks.data(), page.marks.size());
    opened_.reset();
  }
  for (;;) {
    Change change;
    {
      std::lock_guard lock(changesMutex_);
      if (changes_.empty() || changes_.front().n > n) break;
      change = std::move(changes_.front());
      changes_.pop_front();
    }
    apply(change);
  }
  return pageRecord(bytes_);
}

}  // namespace tilly::colouring
