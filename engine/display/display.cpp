#include "engine/display/display.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/display/stage.hpp"
#include "engine/display/twins.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

Display::Display(Stage& stage, AssetFiles& files, const Owners& owners)
    : stage_(stage), files_(files), owners_(owners) {}

// The present scale counts as fitted, so fitScale has nothing to do until the scale differs from
// it.
void Display::setRenderer(Renderer* renderer) {
  renderer_ = renderer;
  fittedScale_ = stage_.scale();
}

template <class T>
std::shared_ptr<T> Display::adopt(Group* parent, std::shared_ptr<T> object) {
  // Owner and hook are set before insert, so the object is complete when it enters the tree.
  object->owner = owners_.current();
  object->onRemoved_ = onRemoved;
  (parent ? parent : &stage_.root())->insert(object);
  return object;
}

std::shared_ptr<Group> Display::newGroup(Group* parent) {
  return adopt(parent, std::make_shared<Group>());
}

std::shared_ptr<Image> Display::newImage(Group* parent, const std::string& file, float width,
                                         float height, float largestScale) {
  auto img = std::make_shared<Image>();
  img->file_ = file;
  img->width_ = width;
  img->height_ = height;
  // Values below 1 count as 1; fitScale relies on this when it takes any other value to mean an
  // enlarged picture.
  img->largestScale_ = std::max(1.0f, largestScale);
  img->texture_ = texture(file, true, img->largestScale_);
  return adopt(parent, std::move(img));
}

std::shared_ptr<Image> Display::newUnloadedImage(Group* parent, const std::string& file,
                                                 float width, float height) {
  auto img = std::make_shared<Image>();
  img->file_ = file;
  img->width_ = width;
  img->height_ = height;
  return adopt(parent, std::move(img));
}

void Display::load(Image& image) { loadWith(image, image.maskTexture()); }

Display::MaskedAhead Display::loadMaskedLater(Image& image, const std::string& maskFile) {
  MaskedAhead ahead;
  ahead.mask = texture(maskFile);
  if (!ahead.mask) {
    load(image);
    return ahead;
  }
  loadWith(image, ahead.mask);
  if (image.texture_) {
    auto it = masked_.find({.picture = image.texture_->id, .mask = ahead.mask->id});
    if (it != masked_.end()) ahead.masked = it->second;
  }
  return ahead;
}

void Display::loadWith(Image& image, const std::shared_ptr<TextureRef>& mask) {
  if (image.texture_ || image.file_.empty()) return;
  const PictureKey key = pictureKey(image.file_, true, image.largestScale_);
  if (!renderer_ || !mask || textures_.count(key)) {
    image.texture_ = texture(image.file_, true, image.largestScale_);
    return;
  }
  // Shown masked: the picture and its masked copy from one reading of the file, the copy
  // made from the decoded pixels (see maskedTexture).
  std::optional<TextureRef> masked;
  image.texture_ = loadFirst(image.file_, twinCandidates(image.file_, key.factor), key,
                             [&](const std::string& path) {
                               auto both = renderer_->loadMaskedTexture(path, *mask);
                               if (!both) return std::optional<TextureRef>();
                               masked = both->masked;
                               return std::optional<TextureRef>(both->picture);
                             });
  if (image.texture_ && masked)
    masked_[{.picture = image.texture_->id, .mask = mask->id}] =
        std::make_shared<TextureRef>(*masked);
}

void Display::unload(Image& image) {
  if (!image.texture_ || image.file_.empty()) return;
  const auto tex = std::move(image.texture_);
  image.texture_ = nullptr;
  if (!renderer_) return;
  const auto cached = std::find_if(textures_.begin(), textures_.end(),
                                   [&](const auto& entry) { return entry.second == tex; });
  // Ours, the cache's and the one taken here: nothing else shows it.
  if (cached == textures_.end() || tex.use_count() > 2) return;
  const TextureId id = tex->id;
  // A masked copy still held elsewhere (a frame being drawn) keeps the picture too.
  const bool copyHeld = std::any_of(masked_.begin(), masked_.end(), [&](const auto& m) {
    return m.first.picture == id && m.second.use_count() > 1;
  });
  if (copyHeld) return;
  std::erase_if(masked_, [&](const auto& m) {
    if (m.first.picture != id) return false;
    renderer_->releaseTexture(m.second->id);
    return true;
  });
  renderer_->releaseTexture(id);
  textures_.erase(cached);
}

void Display::prefetchPicture(const std::string& file, float largestScale) {
  if (!renderer_ || file.empty()) return;
  const PictureKey key = pictureKey(file, true, std::max(1.0f, largestScale));
  readAhead(key, twinCandidates(file, key.factor), false);
}

void Display::preloadPicture(const std::string& file, float largestScale) {
  if (!renderer_ || file.empty()) return;
  const PictureKey key = pictureKey(file, true, std::max(1.0f, largestScale));
  readAhead(key, twinCandidates(file, key.factor), true);
}

std::string Display::firstThere(const std::string& file,
                                const std::vector<std::string>& candidates) const {
  for (const auto& c : candidates)
    if (c == file || files_.exists(c)) return c;
  return file;
}

void Display::readAhead(const PictureKey& key, const std::vector<std::string>& candidates,
                        bool upload) {
  if (std::any_of(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.key == key; }))
    return;
  const auto cached = textures_.find(key);
  const std::string chosen = firstThere(key.file, candidates);
  const std::string path = files_.path(chosen);
  if (cached != textures_.end()) {
    // On show already (the menu built anew over itself): held, so that the scene going
    // away does not take it along before the next one shows it.
    if (upload)
      ahead_.push_back({key, chosen, path, *clock_ + kAheadHeld, cached->second, true});
    else
      renderer_->prefetch(path);  // for a load that needs the file's pixels (a masked card)
    return;
  }
  renderer_->prefetch(path);
  if (upload) ahead_.push_back({key, chosen, path, *clock_ + kAheadHeld, nullptr, false});
}

void Display::uploadAhead() {
  if (!renderer_) return;
  const Ms now = *clock_;
  // Let go of what an object shows now (the cache keeps it while it does), of what no
  // scene took in time, and of what was loaded the ordinary way meanwhile.
  std::erase_if(ahead_, [&](Ahead& a) {
    if (now >= a.until) return true;
    if (!a.held) return textures_.count(a.key) > 0;
    // The cache's and ours: no object shows it. One on show when it was asked for is
    // held until that scene has let go of it and the next one shows it.
    const bool shown = a.held.use_count() > 2;
    if (!shown) a.shownBefore = false;
    return shown && !a.shownBefore;
  });
  for (auto& a : ahead_) {
    if (a.held || !renderer_->prefetched(a.path)) continue;
    auto loaded = renderer_->loadTexture(a.path);
    if (!loaded) {
      a.until = now;  // cannot be read: the scene's own load reports it
      return;
    }
    auto ref = std::make_shared<TextureRef>(*loaded);
    ref->file = a.chosen;
    textures_[a.key] = ref;
    a.held = ref;
    a.until = now + kAheadHeld;
    return;  // one a frame: an upload of a large picture takes a frame's time
  }
}

void Display::prefetchMask(const std::string& file) {
  if (!renderer_ || file.empty()) return;
  const PictureKey key = pictureKey(file, true, 1);
  const auto candidates = twinCandidates(file, key.factor);
  // Its alpha for the masked copies is kept with its texture once read.
  if (!textures_.count(key)) renderer_->prefetchMask(files_.path(firstThere(file, candidates)));
  readAhead(key, candidates, true);
  renderer_->prefetchMask(files_.path(maskMapFile(file)));  // kept while a touch may test it
}

std::shared_ptr<Image> Display::newImage(Group* parent, std::shared_ptr<TextureRef> tex,
                                         float width, float height) {
  auto img = std::make_shared<Image>();
  if (tex) img->file_ = tex->file;
  img->width_ = width;
  img->height_ = height;
  img->texture_ = std::move(tex);
  return adopt(parent, std::move(img));
}

std::shared_ptr<Image> Display::newImage(Group* parent, std::shared_ptr<const Pixels> pixels,
                                         float width, float height) {
  std::shared_ptr<TextureRef> tex;
  if (renderer_ && pixels) {
    releaseUnusedTexts();
    if (auto made = renderer_->pixelsTexture(std::move(pixels))) {
      tex = std::make_shared<TextureRef>(*made);
      madePictures_.push_back(tex);
    }
  }
  return newImage(parent, std::move(tex), width, height);
}

std::shared_ptr<Image> Display::newText(Group* parent, const std::string& utf8, float size,
                                        Colour colour, float wrapWidth, bool bold) {
  const float scale = stage_.scale();
  std::shared_ptr<TextureRef> tex;
  if (renderer_ && !utf8.empty()) {
    releaseUnusedTexts();
    TextPicture text{nullptr, utf8, size, colour, wrapWidth, bold};
    tex = renderText(text);
    if (tex) texts_.push_back(std::move(text));
  }
  float w, h;
  if (tex) {
    w = tex->pixelWidth / scale;
    h = tex->pixelHeight / scale;
  } else {
    // A rough guess: half a line height a character.
    w = 0.5f * size * static_cast<float>(utf8.size());
    h = size * 1.2f;
    if (wrapWidth > 0 && w > wrapWidth) {
      h *= std::ceil(w / wrapWidth);
      w = wrapWidth;
    }
  }
  auto img = newImage(parent, tex, w, h);
  img->file_.clear();  // not a file of the game
  return img;
}

std::shared_ptr<Rect> Display::newRect(Group* parent, float x, float y, float width, float height) {
  auto r = std::make_shared<Rect>();
  r->x = x;
  r->y = y;
  r->setSize(width, height);
  return adopt(parent, std::move(r));
}

std::shared_ptr<Circle> Display::newCircle(Group* parent, float x, float y, float radius) {
  auto c = std::make_shared<Circle>();
  c->x = x;
  c->y = y;
  c->setRadius(radius);
  return adopt(parent, std::move(c));
}

std::shared_ptr<Line> Display::newLine(Group* parent, float x1, float y1, float x2, float y2) {
  auto l = std::make_shared<Line>();
  l->x = x1;
  l->y = y1;
  // The ends are relative to the object's place, so moving the object moves the whole line: (10,
  // 20) to (50, 30) is stored as (0, 0) to (40, 10).
  l->from = {0, 0};
  l->to = {x2 - x1, y2 - y1};
  return adopt(parent, std::move(l));
}

std::shared_ptr<PaintLayer> Display::newPaintLayer(Group* parent) {
  return adopt(parent, std::make_shared<PaintLayer>());
}

// --- pictures ----------------------------------------------------------------------------

size_t Display::PictureKeyHash::operator()(const PictureKey& key) const noexcept {
  const size_t rung = static_cast<size_t>(key.factor) << 2 | static_cast<size_t>(key.ladder);
  return std::hash<std::string>()(key.file) ^ (rung * 0x9e3779b97f4a7c15u);
}

Display::PictureKey Display::pictureKey(const std::string& file, bool allowTwin,
                                        float largestScale) const {
  if (!allowTwin) return {file, PictureKey::Ladder::Own, 0};
  return {file, PictureKey::Ladder::Twins, twins::sharpFactor(stage_.scale() * largestScale)};
}

Display::PictureKey Display::atlasKey(const std::string& file, float largestScale) const {
  const int base = twins::factorOf(file);
  return {file, PictureKey::Ladder::Atlas, twins::atlasFactor(base, stage_.scale(), largestScale)};
}

std::shared_ptr<TextureRef> Display::texture(const std::string& file, bool allowTwin,
                                             float largestScale) {
  if (!renderer_ || file.empty()) return nullptr;
  const PictureKey key = pictureKey(file, allowTwin, largestScale);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  return loadFirst(file, allowTwin ? twinCandidates(file, key.factor) : std::vector{file}, key);
}

// The sharp twin, else the next sharper one, else the sharpest below it, and the file
// itself last.
std::vector<std::string> Display::twinCandidates(const std::string& file, int want) const {
  std::vector<std::string> candidates;
  for (int f : twins::kFactors)
    if (f >= want) candidates.push_back(twins::name(file, f));
  for (auto f = twins::kFactors.rbegin(); f != twins::kFactors.rend(); ++f)
    if (*f < want) candidates.push_back(twins::name(file, *f));
  candidates.push_back(file);
  return candidates;
}

namespace {
// The twins of an atlas to try for `want`, best first: the sharp one, else the next
// sharper, else the sharpest below it, and the atlas itself last.
std::vector<std::string> atlasCandidates(const std::string& file, int base, int want) {
  // An atlas already sharp for this screen is the one: a sharper twin would only cost its
  // pixels (2.25 times as many for a 3x twin where the 2x atlas is sharp).
  if (want <= base) return {file};
  std::vector<std::string> candidates;
  for (int f : twins::kAtlasFactors)
    if (f >= want && f > base) candidates.push_back(twins::name(file, f));
  for (auto f = twins::kAtlasFactors.rbegin(); f != twins::kAtlasFactors.rend(); ++f) {
    const int softer = *f;
    if (softer < want && softer > base) candidates.push_back(twins::name(file, softer));
  }
  candidates.push_back(file);
  return candidates;
}
}  // namespace

std::shared_ptr<TextureRef> Display::atlasTexture(const std::string& file, float largestScale) {
  if (!renderer_ || file.empty()) return nullptr;
  const PictureKey key = atlasKey(file, largestScale);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  return loadFirst(file, atlasCandidates(file, twins::factorOf(file), key.factor), key);
}

void Display::prefetchAtlas(const std::string& file, float largestScale) {
  if (!renderer_ || file.empty()) return;
  const PictureKey key = atlasKey(file, largestScale);
  readAhead(key, atlasCandidates(file, twins::factorOf(file), key.factor), true);
}

std::shared_ptr<TextureRef> Display::loadFirst(const std::string& file,
                                               const std::vector<std::string>& candidates,
                                               const PictureKey& key, const Reader& read) {
  std::string chosen;
  std::optional<TextureRef> loaded;
  for (const auto& c : candidates) {
    if (c != file && !files_.exists(c)) continue;
    chosen = c;
    loaded = read ? read(files_.path(c)) : renderer_->loadTexture(files_.path(c));
    if (loaded) break;
  }
  if (!loaded) {
    if (failed_.insert(file).second) {
      log::warn("cannot load picture \"" + file + "\" (" + files_.path(file) + ")");
    }
    return nullptr;
  }
  auto ref = std::make_shared<TextureRef>(*loaded);
  ref->file = chosen;
  textures_[key] = ref;
  return ref;
}

std::shared_ptr<TextureRef> Display::renderText(TextPicture& text) {
  const float scale = stage_.scale();
  auto t = renderer_->textTexture(text.utf8, text.size * scale, text.colour,
                                  static_cast<int>(std::lround(text.wrapWidth * scale)), text.bold);
  text.texture = t ? std::make_shared<TextureRef>(*t) : nullptr;
  return text.texture;
}

void Display::releaseUnusedTexts() {
  std::erase_if(texts_, [this](const auto& t) {
    if (t.texture.use_count() > 1) return false;
    renderer_->releaseTexture(t.texture->id);
    return true;
  });
  std::erase_if(madePictures_, [this](const auto& t) {
    if (t.use_count() > 1) return false;
    renderer_->releaseTexture(t->id);
    return true;
  });
}

void Display::fitScale() {
  const float scale = stage_.scale();
  if (!renderer_ || scale == fittedScale_) return;
  const bool newTwins = twins::sharpFactor(scale) != twins::sharpFactor(fittedScale_);
  const float oldScale = fittedScale_;
  fittedScale_ = scale;
  // What each picture on show becomes: text drawn again at the new size, files as the twin
  // that is sharp now.
  std::map<const TextureRef*, std::shared_ptr<TextureRef>> swap;
  releaseUnusedTexts();
  const size_t shownTexts = texts_.size();
  for (size_t i = 0; i < shownTexts; ++i) {
    // The old picture stays listed (and is released like any other once nothing shows
    // it): an object out of the tree for the moment may still hold it.
    TextPicture old = texts_[i];
    if (!renderText(texts_[i])) {
      texts_[i].texture = old.texture;
      continue;
    }
    swap[old.texture.get()] = texts_[i].texture;
    texts_.push_back(std::move(old));
  }
  if (newTwins) {
    // Pictures kept at their own pixels stay; atlases are cut again below. In the order of
    // their names, so every backend loads the new twins in the same order.
    std::vector<std::pair<PictureKey, std::shared_ptr<TextureRef>>> twinsShown;
    for (const auto& entry : textures_)
      if (entry.first.ladder == PictureKey::Ladder::Twins) twinsShown.push_back(entry);
    std::sort(twinsShown.begin(), twinsShown.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The twins sharp now are read side by side first: one after the other, a 4K screen's
    // held the frame after the resize for over a second.
    for (const auto& [key, ref] : twinsShown) {
      const PictureKey sharp = pictureKey(key.file, true, 1);
      if (!textures_.count(sharp))
        renderer_->prefetch(
            files_.path(firstThere(key.file, twinCandidates(key.file, sharp.factor))));
    }
    for (const auto& [key, ref] : twinsShown)
      if (auto fresh = texture(key.file); fresh && fresh != ref) swap[ref.get()] = fresh;
  }
  auto swapped = [&](std::shared_ptr<TextureRef>& tex) {
    if (!tex) return false;
    auto it = swap.find(tex.get());
    if (it == swap.end()) return false;
    tex = it->second;
    return true;
  };
  // A picture shown bigger than its size has a twin of its own scale; one whose texture
  // is not from a file (a text, a capture) has none to change to.
  auto enlarged = [&](Image& img) {
    if (!img.texture_ || img.file_.empty() || img.texture_->file.empty()) return false;
    const float l = img.largestScale_;
    if (twins::sharpFactor(scale * l) == twins::sharpFactor(oldScale * l)) return false;
    auto fresh = texture(img.file_, true, l);
    if (!fresh || fresh == img.texture_) return false;
    img.texture_ = fresh;
    return true;
  };
  std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
    if (o.kind() == Kind::Image) {
      auto& img = static_cast<Image&>(o);
      const auto old = img.texture_;
      const bool changed = img.largestScale_ != 1 ? enlarged(img) : swapped(img.texture_);
      // A part of the picture (a puzzle piece) is the same part of the twin.
      if (changed && img.region.w > 0 && old->pixelWidth > 0 && old->pixelHeight > 0) {
        const double sx = double(img.texture_->pixelWidth) / old->pixelWidth;
        const double sy = double(img.texture_->pixelHeight) / old->pixelHeight;
        img.region = {int(std::lround(img.region.x * sx)), int(std::lround(img.region.y * sy)),
                      int(std::lround(img.region.w * sx)), int(std::lround(img.region.h * sy))};
      }
    }
    if (o.rare_) swapped(o.rare_->maskTexture);
    if (o.kind() == Kind::Group)
      for (const auto& c : static_cast<Group&>(o).children()) walk(*c);
  };
  walk(stage_.root());
  walk(stage_.overlay());
  std::erase_if(sheets_, [](const auto& s) { return s.sheet.expired(); });
  for (auto& s : sheets_) {
    auto sheet = s.sheet.lock();
    if (s.atlas) {
      auto fresh = atlasTexture(sheet->file, s.largestScale);
      if (fresh && fresh != sheet->texture) {
        sheet->texture = fresh;
        cutAtlas(*sheet, *s.atlas);
      }
    } else if (swapped(sheet->texture)) {
      cutSheet(*sheet, s.frameWidth, s.frameHeight, s.frameCount);
    }
  }
  trim();  // the twins no longer on show
}

void Display::trim() {
  if (!renderer_) {
    textures_.clear();
    masked_.clear();
    masks_.clear();
    return;
  }
  releaseUnusedTexts();
  // Masked pictures first: they hold nothing but may be the only users of their sources.
  for (auto it = masked_.begin(); it != masked_.end();) {
    if (it->second.use_count() == 1) {
      renderer_->releaseTexture(it->second->id);
      it = masked_.erase(it);
    } else {
      ++it;
    }
  }
  // A masked copy left in the cache is on show somewhere (the loop above let go of the
  // others): its picture and its mask stay with it, to go at the trim after it does.
  const auto copyShown = [&](TextureId id) {
    return std::any_of(masked_.begin(), masked_.end(),
                       [&](const auto& m) { return m.first.picture == id || m.first.mask == id; });
  };
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.use_count() == 1 && !copyShown(it->second->id)) {
      renderer_->releaseTexture(it->second->id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(masks_, [](const auto& m) { return m.second.use_count() == 1; });
}

std::shared_ptr<const AlphaMap> Display::loadMask(const std::string& file) {
  auto it = masks_.find(file);
  if (it != masks_.end()) return it->second;
  if (!renderer_) return nullptr;
  auto map = renderer_->loadAlphaMap(files_.path(maskMapFile(file)));
  if (!map) {
    log::warn("cannot load mask \"" + file + "\"");
    return nullptr;
  }
  masks_[file] = map;
  return map;
}

std::string Display::maskMapFile(const std::string& file) const {
  // Touches need no more than the @2x twin's alpha.
  if (stage_.hiRes() && files_.exists(twins::name(file, 2))) return twins::name(file, 2);
  return file;
}

void Display::setMask(DisplayObject& object, const std::string& file) {
  // The file is used twice: as an alpha map for testing touches and as a texture for drawing.
  object.setMask(loadMask(file), texture(file));
  object.hitTestMasked = true;
}

std::shared_ptr<TextureRef> Display::maskedTexture(const std::shared_ptr<TextureRef>& image,
                                                   const std::shared_ptr<TextureRef>& mask) {
  if (!renderer_ || !image || !mask) return image;
  const MaskedKey key{.picture = image->id, .mask = mask->id};
  auto it = masked_.find(key);
  if (it != masked_.end()) return it->second;
  auto made = renderer_->maskedTexture(*image, *mask);
  if (!made) return image;
  auto ref = std::make_shared<TextureRef>(*made);
  masked_[key] = ref;
  return ref;
}

// --- sheets and sprites ------------------------------------------------------------------

SheetRef Display::newImageSheet(const std::string& file, float frameWidth, float frameHeight,
                                int frameCount) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->file = file;
  sheet->texture = texture(file);
  cutSheet(*sheet, frameWidth, frameHeight, frameCount);
  // Only a weak reference is listed, so the sheet lives as long as its users hold it; the frame
  // sizes are kept for cutting again.
  sheets_.push_back({sheet, frameWidth, frameHeight, frameCount, nullptr, 1});
  return sheet;
}

void Display::cutSheet(ImageSheet& sheet, float frameWidth, float frameHeight, int frameCount) {
  // Sheet pixels per content unit: those of the twin loaded.
  const float pxPerUnit =
      sheet.texture ? static_cast<float>(twins::factorOf(sheet.texture->file)) : 1.0f;
  const int fw = std::max(1, static_cast<int>(std::lround(frameWidth * pxPerUnit)));
  const int fh = std::max(1, static_cast<int>(std::lround(frameHeight * pxPerUnit)));
  const int columns =
      sheet.texture ? std::max(1, sheet.texture->pixelWidth / fw) : std::max(1, frameCount);
  sheet.frames.clear();
  for (int i = 0; i < frameCount; ++i) {
    SheetFrame f;
    f.texture = {(i % columns) * fw, (i / columns) * fh, fw, fh};
    f.colourRect = {0, 0, fw, fh};
    f.sourceSize = {fw, fh};
    sheet.frames.push_back(f);
  }
  sheet.unitsPerPixel = 1.0f / pxPerUnit;
}

SheetRef Display::newImageSheet(const std::string& file, const AtlasData& data,
                                float largestScale) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->file = file;
  sheet->texture = atlasTexture(file, largestScale);
  // A copy of its own, because fitScale cuts from the original records again after a resize, when
  // the caller's data may be gone.
  auto records = std::make_shared<const AtlasData>(data);
  cutAtlas(*sheet, *records);
  sheets_.push_back({sheet, 0, 0, 0, records, largestScale});
  return sheet;
}

// The records are in pixels of the named picture; a twin has factorOf(twin) / factorOf(file)
// as many each way.
void Display::cutAtlas(ImageSheet& sheet, const AtlasData& data) {
  const double k = sheet.texture
                       ? double(twins::factorOf(sheet.texture->file)) / twins::factorOf(sheet.file)
                       : 1.0;
  sheet.frames.clear();
  for (const auto& a : data.frames) {
    SheetFrame f;
    f.texture = scaled(a.textureRect, k);
    f.colourRect = scaled(a.spriteColorRect, k);
    f.sourceSize = scaled(a.spriteSourceSize, k);
    if (!a.spriteTrimmed && f.colourRect.width == 0)
      f.colourRect = {0, 0, f.sourceSize.width, f.sourceSize.height};
    sheet.frames.push_back(f);
  }
  sheet.unitsPerPixel = static_cast<float>(1 / k);
}

std::shared_ptr<Sprite> Display::newSprite(Group* parent, const SheetRef& sheet,
                                           std::vector<Sequence> sequences) {
  auto s = std::make_shared<Sprite>();
  s->sheet_ = sheet;
  // Without sequences the sprite gets one that runs through every frame of the sheet, numbered
  // from 1.
  if (sequences.empty() && sheet) {
    Sequence all;
    all.name = "default";
    all.start = 1;
    all.count = static_cast<int>(sheet->frames.size());
    sequences.push_back(all);
  }
  s->sequences_ = std::move(sequences);
  // The clock is shared, not just its value, so the sprite can read the current frame's time
  // between updates.
  s->clock_ = clock_;
  s->now_ = *clock_;
  if (!s->sequences_.empty()) s->current_ = s->sequences_.front();
  s->fitFrame();
  // A weak reference: being listed for updates does not keep a sprite alive.
  sprites_.push_back(s);
  return adopt(parent, std::move(s));
}

void Display::updateSprites(Ms now) {
  *clock_ = now;
  // Sprites made during an update wait for the next frame. The walk goes by index because
  // newSprite may make the vector grow, which would invalidate iterators.
  const size_t n = sprites_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto s = sprites_[i].lock())
      if (!s->removed()) s->update(now);
  // Cleared only after the walk, so that the indices above stay right; a removed sprite gets no
  // further updates.
  std::erase_if(sprites_, [](const auto& w) {
    auto s = w.lock();
    return !s || s->removed();
  });
}

}  // namespace engine
