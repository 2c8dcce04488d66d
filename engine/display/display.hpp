// Makes display objects. Every new object goes to the top of the given group (or of the
// stage root when none is given) and belongs to the current owner.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/tasks.hpp"
#include "engine/display/atlas.hpp"
#include "engine/display/object.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/render/textures.hpp"

namespace engine {

class Renderer;
struct Pixels;
class Stage;
class AssetFiles;

class Display {
 public:
  // A new object belongs to the owner running when it is made.
  Display(Stage& stage, AssetFiles& files, const Owners& owners);
  void setRenderer(Renderer* renderer);

  std::shared_ptr<Group> newGroup(Group* parent = nullptr);
  // A picture shown at width x height content units, centred on (0, 0) until placed.
  // Loads the twin ("name@2x.ext", "name@3x.ext", ...) that is sharp at the stage's scale
  // (see twins.hpp). A file that cannot be loaded is logged; the object is still made
  // (drawn as nothing). A picture the game shows bigger than its size, at up to
  // `largestScale`, gets the twin sharp there (again after every resize).
  std::shared_ptr<Image> newImage(Group* parent, const std::string& file, float width, float height,
                                  float largestScale = 1);
  // The same picture with nothing decoded yet: it draws as nothing until load().
  std::shared_ptr<Image> newUnloadedImage(Group* parent, const std::string& file, float width,
                                          float height);
  // A scene that shows a few of many pictures at a time (the menu's cards) keeps only
  // those decoded. load() gives an image its picture again (the twin sharp now) when it
  // has none; unload() lets go of it, and the cache lets go of it too, and of its masked
  // copies, once no other object shows it. The image keeps its file, place and mask.
  void load(Image& image);
  void unload(Image& image);
  // Loads an image that will be masked by `maskFile` later on (setMask), with its masked
  // copy made now from the decoded pixels, where the renderer can, rather than read back
  // from its texture in the frame the mask is set. The copy and the mask's picture are
  // the caller's to hold until then: the cache lets go of what nobody holds.
  struct MaskedAhead {
    std::shared_ptr<TextureRef> mask, masked;
  };
  MaskedAhead loadMaskedLater(Image& image, const std::string& maskFile);
  // Starts reading the file that load() or newImage would read now, away from the frames
  // (Renderer::prefetch), also when it is in the cache: the scene showing it may let go
  // of it before the next one loads it.
  void prefetchPicture(const std::string& file, float largestScale = 1);
  // Starts reading a picture as prefetchPicture does, and has its texture made in a frame
  // after it is read (uploadAhead), so that the frame that builds the scene showing it
  // neither reads nor uploads it. One in the cache already is held there.
  void preloadPicture(const std::string& file, float largestScale = 1);
  // Run by the engine once a frame, after it is drawn: makes the texture of one picture
  // preloaded and read by now, if any. What is made is the cache's like any picture; it
  // is held against trim() until an object shows it or kAheadHeld has passed.
  void uploadAhead();
  static constexpr Ms kAheadHeld = 20000;
  // The same for a picture that masks others (setMask): its picture, its alpha for the
  // masked copies and the alpha map its touches are tested on.
  void prefetchMask(const std::string& file);
  std::shared_ptr<Rect> newRect(Group* parent, float x, float y, float width, float height);
  std::shared_ptr<Circle> newCircle(Group* parent, float x, float y, float radius);
  std::shared_ptr<Line> newLine(Group* parent, float x1, float y1, float x2, float y2);
  // An empty layer of paint (see paint_layer.hpp).
  std::shared_ptr<PaintLayer> newPaintLayer(Group* parent);
  // A picture already loaded (a text texture, a captured picture) shown at width x height.
  std::shared_ptr<Image> newImage(Group* parent, std::shared_ptr<TextureRef> texture, float width,
                                  float height);
  // Pixels the game made, shown at width x height; the renderer's until no object shows
  // them any more. Drawn as nothing without a renderer.
  std::shared_ptr<Image> newImage(Group* parent, std::shared_ptr<const Pixels> pixels, float width,
                                  float height);
  // UTF-8 text as a picture, `size` content units high a line, wrapped at wrapWidth
  // content units (0 = no wrap). Without a renderer the object has an estimated size.
  std::shared_ptr<Image> newText(Group* parent, const std::string& utf8, float size, Colour colour,
                                 float wrapWidth = 0, bool bold = false);

  // A sheet of equal frames, numbered row by row from the top left. Frame sizes in content
  // units; the picture may be the @2x twin.
  SheetRef newImageSheet(const std::string& file, float frameWidth, float frameHeight,
                         int frameCount);
  // An atlas described by frame records (pixels of the named picture). Frames show at
  // their untrimmed pixel size in content units. The game shows them at up to
  // `largestScale` of that size: the twin loaded (and loaded again after a resize) is the
  // one sharp there, its frames the records scaled to its pixels.
  SheetRef newImageSheet(const std::string& file, const AtlasData& data, float largestScale = 1);
  // Starts reading the twin of an atlas that newImageSheet would load now, away from the
  // frames (Renderer::prefetch): a scene that will show it in a while asks for it as it
  // is entered, and the first frame that shows it does not wait for the file.
  void prefetchAtlas(const std::string& file, float largestScale = 1);
  // An animated image on a sheet; the first sequence is made current, not playing.
  std::shared_ptr<Sprite> newSprite(Group* parent, const SheetRef& sheet,
                                    std::vector<Sequence> sequences);

  // Masks. setMask also turns on the object's mask-tested touches (hitTestMasked).
  std::shared_ptr<const AlphaMap> loadMask(const std::string& file);
  void setMask(DisplayObject& object, const std::string& file);
  // The picture of `image` with `mask`'s alpha stretched over it, made once per pair.
  std::shared_ptr<TextureRef> maskedTexture(const std::shared_ptr<TextureRef>& image,
                                            const std::shared_ptr<TextureRef>& mask);

  // The picture cache (shared by name). trim() releases pictures no object uses.
  // allowTwin: load the twin that is sharp at the stage's scale (for a picture shown at up
  // to `largestScale` of its size, sharp there); without, the file itself.
  // Null without a renderer or when the file cannot be loaded (logged once).
  std::shared_ptr<TextureRef> texture(const std::string& file, bool allowTwin = true,
                                      float largestScale = 1);
  void trim();
  // After the stage's scale changed (a resize): text on show is drawn again at the new
  // size, and pictures on show and in the cache become the twins sharp at it. Cheap when
  // the scale is the same; the engine calls it before every frame is drawn.
  void fitScale();
  size_t cachedTextures() const { return textures_.size(); }

  // Sprites are advanced by the engine every frame.
  void updateSprites(Ms now);

  // The engine's time of the current frame (sprites start playing from it).
  void setNow(Ms now) { *clock_ = now; }
  // Told about every removal of an object made here (the engine ends what points at it).
  RemovalHook onRemoved;

  Stage& stage() { return stage_; }
  Renderer* renderer() const { return renderer_; }

 private:
  template <class T>
  std::shared_ptr<T> adopt(Group* parent, std::shared_ptr<T> object);
  Stage& stage_;
  AssetFiles& files_;
  const Owners& owners_;
  Renderer* renderer_ = nullptr;
  // What the cache keeps a picture under: its file and the ladder its pixels were chosen
  // on, with the rung.
  struct PictureKey {
    enum class Ladder : uint8_t {
      Own,    // the file itself at its own pixels (factor 0)
      Twins,  // the picture twin sharp at `factor` pixels a unit
      Atlas,  // an atlas's twin, on its own ladder (twins::kAtlasFactors)
    };
    std::string file;
    Ladder ladder;
    int factor;
    bool operator==(const PictureKey&) const = default;
    bool operator<(const PictureKey& o) const {
      return std::tie(file, ladder, factor) < std::tie(o.file, o.ladder, o.factor);
    }
  };
  struct PictureKeyHash {
    size_t operator()(const PictureKey& key) const noexcept;
  };
  std::unordered_map<PictureKey, std::shared_ptr<TextureRef>, PictureKeyHash> textures_;
  PictureKey pictureKey(const std::string& file, bool allowTwin, float largestScale) const;
  PictureKey atlasKey(const std::string& file, float largestScale) const;
  std::map<std::string, std::shared_ptr<const AlphaMap>> masks_;
  // A picture with a mask's alpha over it, by the two textures' ids.
  struct MaskedKey {
    TextureId picture, mask;
    auto operator<=>(const MaskedKey&) const = default;
  };
  std::map<MaskedKey, std::shared_ptr<TextureRef>> masked_;
  std::unordered_set<std::string> failed_;  // files already reported missing
  // Pictures of text: each is the renderer's until no object shows it any more.
  struct TextPicture {
    std::shared_ptr<TextureRef> texture;
    std::string utf8;
    float size;
    Colour colour;
    float wrapWidth;
    bool bold;
  };
  std::vector<TextPicture> texts_;
  std::vector<std::shared_ptr<TextureRef>> madePictures_;  // of newImage(pixels)
  std::shared_ptr<TextureRef> renderText(TextPicture& text);
  void releaseUnusedTexts();
  // Sheets are cut again when their picture becomes another twin: by frame size, or by
  // their atlas's records.
  struct CutSheet {
    std::weak_ptr<ImageSheet> sheet;
    float frameWidth, frameHeight;
    int frameCount;
    std::shared_ptr<const AtlasData> atlas;  // null for a sheet of equal frames
    float largestScale = 1;
  };
  std::vector<CutSheet> sheets_;
  void cutSheet(ImageSheet& sheet, float frameWidth, float frameHeight, int frameCount);
  std::shared_ptr<TextureRef> atlasTexture(const std::string& file, float largestScale);
  static void cutAtlas(ImageSheet& sheet, const AtlasData& data);
  // The first of `candidates` that loads, cached under `key`; null (logged once) if none.
  // The files to try for a picture sharp at `want` pixels a unit, best first.
  std::vector<std::string> twinCandidates(const std::string& file, int want) const;
  // load(), with the mask its masked copy is made for (none: a picture unmasked).
  void loadWith(Image& image, const std::shared_ptr<TextureRef>& mask);
  // The file a mask's alpha map is read from.
  std::string maskMapFile(const std::string& file) const;
  // `read` loads one candidate (by its path); by default the renderer's loadTexture.
  using Reader = std::function<std::optional<TextureRef>(const std::string& path)>;
  std::shared_ptr<TextureRef> loadFirst(const std::string& file,
                                        const std::vector<std::string>& candidates,
                                        const PictureKey& key, const Reader& read = nullptr);
  // Pictures preloaded, by cache key, the twin chosen and its path; held once made.
  struct Ahead {
    PictureKey key;
    std::string chosen, path;
    Ms until = 0;
    std::shared_ptr<TextureRef> held;
    bool shownBefore = false;  // on show already when it was asked for
  };
  std::vector<Ahead> ahead_;
  // The first of `candidates` there is (the file itself always is): the twin to read.
  std::string firstThere(const std::string& file, const std::vector<std::string>& candidates) const;
  void readAhead(const PictureKey& key, const std::vector<std::string>& candidates, bool upload);
  float fittedScale_ = 0;
  std::vector<std::weak_ptr<Sprite>> sprites_;
  std::shared_ptr<Ms> clock_ = std::make_shared<Ms>(0);
};

}  // namespace engine
