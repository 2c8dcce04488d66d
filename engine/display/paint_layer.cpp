#include "engine/display/paint_layer.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace engine {

// A million dots of a drawing cost 28 MB.
static_assert(sizeof(StrokeMark) == 28);

namespace {
std::atomic<uint64_t> nextCacheKey{1};
std::atomic<uint64_t> nextRunId{1};

// The id of the run holding mark count - 1: the newest run starting at or before it.
uint64_t stampIn(const std::vector<MarkRun>& runs, size_t count) {
  if (count == 0) return 0;
  auto it = std::upper_bound(runs.begin(), runs.end(), count - 1,
                             [](size_t i, const MarkRun& r) { return i < r.start; });
  return it == runs.begin() ? 0 : std::prev(it)->id;
}

bool covers(const StrokeMark& mark, Point p) {
  const float px = p.x - mark.x, py = p.y - mark.y;
  if (!mark.segment) {
    const float r = mark.width / 2;
    return px * px + py * py <= r * r;
  }
  const float len2 = mark.dx * mark.dx + mark.dy * mark.dy;
  const float t = len2 > 0 ? std::clamp((px * mark.dx + py * mark.dy) / len2, 0.0f, 1.0f) : 0.0f;
  const float qx = t * mark.dx - px, qy = t * mark.dy - py;
  const float half = std::max(mark.width / 2, 0.5f);
  return qx * qx + qy * qy <= half * half;
}
}  // namespace

PaintLayer::PaintLayer() : cacheKey_(nextCacheKey.fetch_add(1, std::memory_order_relaxed)) {}

Box PaintLayer::bounds() const {
  // As those of the dot and segment objects the marks show would be (a segment's box is
  // that of its two ends).
  BoxUnion b;
  for (const auto& mark : marks_) b.add(markTransform(mark), markBox(mark));
  return b.box();
}
float PaintLayer::width() const { return bounds().width(); }
float PaintLayer::height() const { return bounds().height(); }

bool PaintLayer::containsContentPoint(Point content) const {
  const Point p = contentToLocal(content);
  return std::any_of(marks_.begin(), marks_.end(),
                     [&](const StrokeMark& m) { return covers(m, p); });
}

void PaintLayer::adding() {
  if (!runOpen_) {
    runs_.push_back({marks_.size(), nextRunId.fetch_add(1, std::memory_order_relaxed)});
    runOpen_ = true;
  }
}

void PaintLayer::addDot(Point centre, float diameter, Colour colour) {
  adding();
  marks_.push_back({centre.x, centre.y, 0, 0, diameter, colour, false});
  added();
}

void PaintLayer::addSegment(Point from, Point to, float width, Colour colour) {
  adding();
  marks_.push_back({from.x, from.y, to.x - from.x, to.y - from.y, width, colour, true});
  added();
}

void PaintLayer::truncate(size_t count) {
  if (count >= marks_.size()) return;
  marks_.resize(count);
  while (!runs_.empty() && runs_.back().start >= count) runs_.pop_back();
  while (!steps_.empty() && steps_.back() >= count) steps_.pop_back();
  // What is painted next differs from what was here.
  runOpen_ = false;
  // A drawing taken back far need not keep room for all it was.
  if (marks_.capacity() > 1024 && marks_.size() < marks_.capacity() / 4) marks_.shrink_to_fit();
}

void PaintLayer::clear() {
  if (marks_.empty()) return;
  std::vector<StrokeMark>().swap(marks_);  // its memory too, not only its marks
  runs_.clear();
  steps_.clear();
  runOpen_ = false;
  reach_ = 0;
  forgetTaken();
}

KeptMarks PaintLayer::takeAll() {
  KeptMarks taken;
  if (marks_.empty()) return taken;
  takenRuns_ = runs_;
  takenCount_ = marks_.size();
  taken.marks.swap(marks_);
  taken.runs.swap(runs_);
  taken.steps.swap(steps_);
  runOpen_ = false;
  return taken;
}

void PaintLayer::append(std::vector<StrokeMark>&& marks) {
  if (marks.empty()) return;
  adding();
  if (marks_.empty()) {
    marks_.swap(marks);
  } else {
    marks_.insert(marks_.end(), marks.begin(), marks.end());
  }
  marks.clear();
  added();
}

void PaintLayer::putBack(KeptMarks&& kept) {
  if (!marks_.empty() || kept.runs.empty()) {
    const size_t below = marks_.size();
    for (size_t step : kept.steps) steps_.push_back(below + step);
    append(std::move(kept.marks));
  } else {
    marks_.swap(kept.marks);
    runs_.swap(kept.runs);
    steps_.swap(kept.steps);
    runOpen_ = false;  // what comes after them was never painted after them
    added();
  }
  kept = {};
  forgetTaken();
}

void PaintLayer::startStep() {
  if (steps_.empty() || steps_.back() < marks_.size()) steps_.push_back(marks_.size());
}

size_t PaintLayer::stepBelow(size_t count) const {
  auto it = std::lower_bound(steps_.begin(), steps_.end(), count);
  return it == steps_.begin() ? 0 : *std::prev(it);
}

uint64_t PaintLayer::stampAt(size_t count) const { return stampIn(runs_, count); }

size_t PaintLayer::sharedWith(const std::vector<MarkRun>& runs, size_t count) const {
  // The first k marks are shared while the runs holding mark k - 1 are one run, and that
  // holds for every k below one it holds for: the largest is found by halving.
  size_t lo = 0, hi = std::min(count, marks_.size());
  while (lo < hi) {
    const size_t mid = lo + (hi - lo + 1) / 2;
    if (stampIn(runs, mid) == stampAt(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

bool PaintLayer::heldWhenTaken(size_t count, uint64_t stamp) const {
  return count <= takenCount_ && stampIn(takenRuns_, count) == stamp;
}

void PaintLayer::forgetTaken() {
  std::vector<MarkRun>().swap(takenRuns_);
  takenCount_ = 0;
}

Affine markTransform(const StrokeMark& mark) {
  // What a dot or segment object at (x, y), unturned and unscaled, has as its own.
  return {1, 0, -0.0, 1, mark.x, mark.y};
}

Box markBox(const StrokeMark& mark) {
  if (mark.segment)
    return {std::min(0.0f, mark.dx), std::min(0.0f, mark.dy), std::max(0.0f, mark.dx),
            std::max(0.0f, mark.dy)};
  return {-0.5f * mark.width, -0.5f * mark.width, 0.5f * mark.width, 0.5f * mark.width};
}

Affine markWorldTransform(const PaintLayer& layer, const StrokeMark& mark) {
  // Multiplied in the order worldTransform takes, so a mark lies where its object did.
  Affine m = localTransform(layer) * markTransform(mark);
  for (const Group* p = layer.parent(); p; p = p->parent()) m = localTransform(*p) * m;
  return m;
}

}  // namespace engine
