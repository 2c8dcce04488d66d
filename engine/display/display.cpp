#include "engine/display/display.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {
// "dir/name.png" -> "dir/name@2x.png"
std::string twinName(const std::string& file) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "@2x";
  return file.substr(0, dot) + "@2x" + file.substr(dot);
}
}  // namespace

Display::Display(Stage& stage, AssetFiles& files) : stage_(stage), files_(files) {}

template <class T>
std::shared_ptr<T> Display::adopt(Group* parent, std::shared_ptr<T> object) {
  object->owner = currentOwner;
  object->onRemoved_ = onRemoved;
  (parent ? parent : &stage_.root())->insert(object);
  return object;
}

std::shared_ptr<Group> Display::newGroup(Group* parent) { return adopt(parent, std::make_shared<Group>()); }

std::shared_ptr<Image> Display::newImage(Group* parent, const std::string& file, float width, float height) {
  auto img = std::make_shared<Image>();
  img->file_ = file;
  img->width_ = width;
  img->height_ = height;
  img->texture_ = texture(file);
  return adopt(parent, std::move(img));
}

std::shared_ptr<Image> Display::newImage(Group* parent, std::shared_ptr<TextureRef> tex, float width, float height) {
  auto img = std::make_shared<Image>();
  if (tex) img->file_ = tex->file;
  img->width_ = width;
  img->height_ = height;
  img->texture_ = std::move(tex);
  return adopt(parent, std::move(img));
}

std::shared_ptr<Image> Display::newText(Group* parent, const std::string& utf8, float size, Color color,
                                        float wrapWidth, bool bold) {
  const float scale = stage_.scale();
  std::shared_ptr<TextureRef> tex;
  if (renderer_ && !utf8.empty()) {
    releaseUnusedTexts();
    if (auto t = renderer_->textTexture(utf8, size * scale, color, static_cast<int>(std::lround(wrapWidth * scale)), bold)) {
      tex = std::make_shared<TextureRef>(*t);
      texts_.push_back(tex);
    }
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
  l->from = {0, 0};
  l->to = {x2 - x1, y2 - y1};
  return adopt(parent, std::move(l));
}

// --- pictures ----------------------------------------------------------------------------

std::shared_ptr<TextureRef> Display::texture(const std::string& file, bool allowTwin) {
  if (!renderer_ || file.empty()) return nullptr;
  const std::string key = allowTwin ? file : file + "#1x";
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  std::string chosen = file;
  if (allowTwin && stage_.hiRes()) {
    const std::string twin = twinName(file);
    if (files_.exists(twin)) chosen = twin;
  }
  auto loaded = renderer_->loadTexture(files_.path(chosen));
  if (!loaded && chosen != file) {
    chosen = file;
    loaded = renderer_->loadTexture(files_.path(chosen));
  }
  if (!loaded) {
    if (!failed_[file]) {
      failed_[file] = true;
      log::warn("cannot load picture \"" + file + "\" (" + files_.path(file) + ")");
    }
    return nullptr;
  }
  auto ref = std::make_shared<TextureRef>(*loaded);
  ref->file = chosen;
  textures_[key] = ref;
  return ref;
}

void Display::releaseUnusedTexts() {
  std::erase_if(texts_, [this](const auto& t) {
    if (t.use_count() > 1) return false;
    renderer_->releaseTexture(t->id);
    return true;
  });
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
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.use_count() == 1) {
      const TextureId id = it->second->id;
      std::erase_if(masked_, [&](const auto& m) { return m.first.first == id || m.first.second == id; });
      renderer_->releaseTexture(id);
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
  std::string chosen = file;
  if (stage_.hiRes() && files_.exists(twinName(file))) chosen = twinName(file);
  auto map = renderer_->loadAlphaMap(files_.path(chosen));
  if (!map) {
    log::warn("cannot load mask \"" + file + "\"");
    return nullptr;
  }
  masks_[file] = map;
  return map;
}

void Display::setMask(DisplayObject& object, const std::string& file) {
  object.setMask(loadMask(file), texture(file));
  object.hitTestMasked = true;
}

std::shared_ptr<TextureRef> Display::maskedTexture(const std::shared_ptr<TextureRef>& image,
                                                   const std::shared_ptr<TextureRef>& mask) {
  if (!renderer_ || !image || !mask) return image;
  const auto key = std::make_pair(image->id, mask->id);
  auto it = masked_.find(key);
  if (it != masked_.end()) return it->second;
  auto made = renderer_->maskedTexture(*image, *mask);
  if (!made) return image;
  auto ref = std::make_shared<TextureRef>(*made);
  masked_[key] = ref;
  return ref;
}

// --- sheets and sprites ------------------------------------------------------------------

SheetRef Display::newImageSheet(const std::string& file, float frameWidth, float frameHeight, int frameCount) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->file = file;
  sheet->texture = texture(file);
  // Sheet pixels per content unit: 2 for the @2x twin.
  const bool twin = sheet->texture && sheet->texture->file != file;
  const float pxPerUnit = twin ? 2.0f : 1.0f;
  const int fw = std::max(1, static_cast<int>(std::lround(frameWidth * pxPerUnit)));
  const int fh = std::max(1, static_cast<int>(std::lround(frameHeight * pxPerUnit)));
  const int columns = sheet->texture ? std::max(1, sheet->texture->pixelWidth / fw) : std::max(1, frameCount);
  for (int i = 0; i < frameCount; ++i) {
    SheetFrame f;
    f.texture = {(i % columns) * fw, (i / columns) * fh, fw, fh};
    f.colorRect = {0, 0, fw, fh};
    f.sourceSize = {fw, fh};
    sheet->frames.push_back(f);
  }
  sheet->unitsPerPixel = 1.0f / pxPerUnit;
  return sheet;
}

SheetRef Display::newImageSheet(const std::string& file, const AtlasData& data) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->file = file;
  sheet->texture = texture(file, false);  // the records describe this very picture
  for (const auto& a : data.frames) {
    SheetFrame f;
    f.texture = a.textureRect;
    f.colorRect = a.spriteColorRect;
    f.sourceSize = a.spriteSourceSize;
    if (!a.spriteTrimmed && f.colorRect.width == 0) f.colorRect = {0, 0, f.sourceSize.width, f.sourceSize.height};
    sheet->frames.push_back(f);
  }
  sheet->unitsPerPixel = 1;
  return sheet;
}

std::shared_ptr<Sprite> Display::newSprite(Group* parent, const SheetRef& sheet, std::vector<Sequence> sequences) {
  auto s = std::make_shared<Sprite>();
  s->sheet_ = sheet;
  if (sequences.empty() && sheet) {
    Sequence all;
    all.name = "default";
    all.start = 1;
    all.count = static_cast<int>(sheet->frames.size());
    sequences.push_back(all);
  }
  s->sequences_ = std::move(sequences);
  s->clock_ = clock_;
  s->now_ = *clock_;
  if (!s->sequences_.empty()) s->current_ = s->sequences_.front();
  s->fitFrame();
  sprites_.push_back(s);
  return adopt(parent, std::move(s));
}

void Display::updateSprites(Ms now) {
  *clock_ = now;
  const size_t n = sprites_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto s = sprites_[i].lock())
      if (!s->removed()) s->update(now);
  std::erase_if(sprites_, [](const auto& w) {
    auto s = w.lock();
    return !s || s->removed();
  });
}

}  // namespace engine
