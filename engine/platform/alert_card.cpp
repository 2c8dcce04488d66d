/*
 * Draws one alert into the stage overlay and answers which of its buttons lies under a point. The
 * constructor does all the layout once: it makes the texts first because their measured heights
 * size the card, then lays the texts down from the top edge and the button row up from the bottom
 * edge. It leaves the bounds, colours and face parts of the buttons in buttons_, which buttonAt
 * reads for hits and highlight for recolouring. Buttons are numbered from 1, so 0 can mean none.
 * The destructor takes the whole group off the stage.
 */
#include "engine/platform/alert_card.hpp"

#include <algorithm>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"

namespace engine {

namespace {
constexpr Colour kPanel{250, 250, 252, 255};
constexpr Colour kButton{52, 120, 246, 255};
constexpr Colour kButtonDown{30, 84, 190, 255};
constexpr Colour kYes{46, 164, 79, 255};
constexpr Colour kYesDown{30, 118, 56, 255};
constexpr Colour kNo{140, 142, 150, 255};
constexpr Colour kNoDown{100, 102, 110, 255};
constexpr Colour kWhite{255, 255, 255, 255};
constexpr float kLeastTextCss = 16;  // what a parent reads on a phone at arm's length

// A rectangle with round corners made of two rectangles and four circles, centred on cx, cy.
std::vector<std::shared_ptr<DisplayObject>> roundedRect(Display& d, Group* g, float cx, float cy,
                                                        float w, float h, float r, Colour c) {
  std::vector<std::shared_ptr<DisplayObject>> parts;
  // The radius is held to half the shorter side, so neither rectangle gets a negative size: 20 by
  // 30 with r 14 becomes r 10, and the upper rectangle 0 wide.
  r = std::min({r, w / 2, h / 2});
  parts.push_back(d.newRect(g, cx, cy, w - 2 * r, h));
  parts.push_back(d.newRect(g, cx, cy, w, h - 2 * r));
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks left or right and i / 2 top or bottom, with y growing downwards: i = 2 is the
    // bottom left corner.
    const float x = cx + (i % 2 ? 1 : -1) * (w / 2 - r), y = cy + (i / 2 ? 1 : -1) * (h / 2 - r);
    parts.push_back(d.newCircle(g, x, y, r));
  }
  for (auto& p : parts) p->fill = c;
  return parts;
}

// A thick white stroke with round ends, for the tick and the cross.
void stroke(Display& d, Group* g, Point a, Point b, float width) {
  auto line = d.newLine(g, a.x, a.y, b.x, b.y);
  line->strokeWidth = width;
  line->fill = kWhite;
  // The end circles are as wide as the line, so they also fill the joint where the two strokes of
  // the tick meet.
  for (Point end : {a, b}) d.newCircle(g, end.x, end.y, width / 2)->fill = kWhite;
}

// The tick or the cross, in a square of `size` centred on (cx, cy).
void answerMark(Display& d, Group* g, AnswerLook look, float cx, float cy, float size) {
  const float h = size / 2, w = size / 6;
  if (look == AnswerLook::Yes) {
    // For size 24 centred on (0, 0), h is 12 and the tick runs from (-12, 0) down to (-4, 8.4) and
    // up to (12, -8.4), 4 wide.
    stroke(d, g, {cx - h, cy}, {cx - h / 3, cy + h * 0.7f}, w);
    stroke(d, g, {cx - h / 3, cy + h * 0.7f}, {cx + h, cy - h * 0.7f}, w);
  } else if (look == AnswerLook::No) {
    stroke(d, g, {cx - h * 0.75f, cy - h * 0.75f}, {cx + h * 0.75f, cy + h * 0.75f}, w);
    stroke(d, g, {cx - h * 0.75f, cy + h * 0.75f}, {cx + h * 0.75f, cy - h * 0.75f}, w);
  }
}
}  // namespace

AlertCard::AlertCard(Display& d, Stage& stage, const Alert& alert) {
  view_ = d.newGroup(&stage.overlay());
  Group* g = view_.get();
  const float cw = stage.contentWidth(), ch = stage.contentHeight();

  auto dim =
      d.newRect(g, cw / 2, ch / 2, stage.viewableContentWidth(), stage.viewableContentHeight());
  dim->setFillColour(0, 0, 0, 255);
  dim->alpha = 0.4f;
  stage.pinCover(dim);

  // On a phone the card grows until its smallest words read 16 CSS pixels and its buttons
  // take a fingertip; elsewhere it is drawn as it always was.
  const float css = stage.cssPerUnit();
  // 13 and 30 are the unscaled message size and button height. The largest demand wins and k never
  // falls below 1: at css 0.5 the words alone ask for 16 / 6.5, about 2.46.
  const float k = stage.phone()
                      ? std::max({1.0f, kLeastTextCss / (13 * css), Stage::kFingerCss / (30 * css)})
                      : 1.0f;
  // A scaled card still keeps 8 units clear at each side of the view; texts and buttons stay 16
  // inside its edges.
  const float cardW = std::min(300 * k, stage.viewableContentWidth() - 16), textW = cardW - 32;
  auto title = d.newText(g, alert.title, 17 * k, Colour{20, 20, 24, 255}, textW, true);
  auto message = d.newText(g, alert.message, 13 * k, Colour{40, 40, 48, 255}, textW, false);
  title->setField("size", 17.0 * k);
  message->setField("size", 13.0 * k);
  const float buttonH = 30 * k, gap = 10;
  // An empty text takes neither height nor gap. With k = 1, a title 20 high and a message 32 high
  // this is 30 + 42 + 30 = 102, and the card is 134 high.
  const float contentH = (alert.title.empty() ? 0 : title->height() + gap) +
                         (alert.message.empty() ? 0 : message->height() + gap) + buttonH;
  const float cardH = std::min(ch - 20, contentH + 32);
  const float top = ch / 2 - cardH / 2;

  auto panel = roundedRect(d, g, cw / 2, ch / 2, cardW, cardH, 14, kPanel);
  // The texts were made first; bring them above the panel.
  title->toFront();
  message->toFront();
  float y = top + 16;
  if (!alert.title.empty()) {
    title->x = cw / 2;
    title->y = y + title->height() / 2;
    y += title->height() + gap;
  } else {
    title->isVisible = false;
  }
  if (!alert.message.empty()) {
    message->x = cw / 2;
    message->y = y + message->height() / 2;
  } else {
    message->isVisible = false;
  }

  // An alert without buttons counts as one here, since n - 1 would wrap round at 0 and the width
  // would be divided by zero.
  const size_t n = std::max<size_t>(1, alert.buttons.size());
  const float rowW = cardW - 32;
  // On a card 300 wide, two buttons share a row of 268: each is (268 - 10) / 2 = 129 wide, centred
  // 69.5 either side of the middle.
  const float bw = (rowW - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
  const float by = top + cardH - 16 - buttonH / 2;
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    const float bx = cw / 2 - rowW / 2 + bw / 2 + static_cast<float>(i) * (bw + gap);
    // The list of looks may be shorter than the list of buttons; those without one are plain.
    const AnswerLook look = i < alert.looks.size() ? alert.looks[i] : AnswerLook::Plain;
    ButtonBox b{bx - bw / 2, by - buttonH / 2, bx + bw / 2, by + buttonH / 2,
                {},          kButton,          kButtonDown};
    // The colours must be settled before the face is made, because it is drawn in b.up.
    if (look == AnswerLook::Yes) b.up = kYes, b.down = kYesDown;
    if (look == AnswerLook::No) b.up = kNo, b.down = kNoDown;
    b.face = roundedRect(d, g, bx, by, bw, buttonH, 8, b.up);
    const std::string named = look == AnswerLook::Yes  ? "yes"
                              : look == AnswerLook::No ? "no"
                                                       : "plain";
    for (auto& part : b.face) {
      part->setField("look", named);
      part->setField("button", static_cast<double>(i + 1));
    }
    // A marked answer carries its mark at the left, the words beside it.
    const float mark = look == AnswerLook::Plain ? 0 : 16 * k;
    // With k = 1 the mark fills x0 + 8 to x0 + 24. The label then loses 32 of the button's width
    // and moves 12 to the right, which leaves 4 free on both sides of it.
    if (mark > 0) answerMark(d, g, look, b.x0 + 8 + mark / 2, by, mark);
    auto label =
        d.newText(g, alert.buttons[i], 14 * k, kWhite, bw - 8 - (mark > 0 ? mark + 8 : 0), true);
    label->setField("size", 14.0 * k);
    label->x = bx + (mark > 0 ? (mark + 8) / 2 : 0);
    label->y = by;
    buttons_.push_back(std::move(b));
  }
}

AlertCard::~AlertCard() {
  if (view_) view_->removeSelf();
}

int AlertCard::buttonAt(Point p) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const auto& b = buttons_[i];
    // Edges count as inside; a point in the gap between two buttons hits neither.
    if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Every face is repainted on each call, so the button shown pressed before is released without
// being remembered. Labels and marks keep their white.
void AlertCard::highlight(int button) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    for (auto& f : buttons_[i].face)
      f->fill = static_cast<int>(i) + 1 == button ? buttons_[i].down : buttons_[i].up;
}

}  // namespace engine
