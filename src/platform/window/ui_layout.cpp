#include "platform/window/ui_layout.h"

#include <algorithm>

#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/hud_indicators/mini_map_radar.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/page_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace eng::window {

namespace {

// Stacked sizes, in reference pixels.
constexpr glm::vec2 kButtonSize{150, 32};
constexpr glm::vec2 kToggleSize{240, 24};
constexpr glm::vec2 kSliderSize{240, 34};
constexpr glm::vec2 kPagerSize{240, 150};
constexpr glm::vec2 kBarSize{300, 10};
constexpr float kGap = 8;
constexpr float kPanelPadding = 14;

template <typename T>
T* shown(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

bool hasWidget(const GameObject& o) {
  return shown<Image>(o) || shown<Text>(o) || shown<Button>(o) || shown<Toggle>(o) ||
         shown<Slider>(o) || o.getComponent<PageView>() ||
         o.getComponent<hud::HudIndicatorCanvas>();
}

bool isPlainImage(const GameObject& o) {
  return shown<Image>(o) && !shown<Text>(o) && !shown<Button>(o) && !shown<Toggle>(o) &&
         !shown<Slider>(o) && !o.getComponent<PageView>() && o.childCount() == 0;
}

bool isControl(const GameObject& o) {
  return shown<Button>(o) || shown<Toggle>(o);
}

// Widgets that draw a label of their own: a control's caption, a slider's title.
bool isLabelled(const GameObject& o) {
  return isControl(o) || shown<Slider>(o);
}

class Layout {
 public:
  Layout(const Painter& metrics, float scale, std::vector<UiItem>& out)
      : metrics_(metrics), scale_(scale), out_(out) {}

  void canvas(GameObject& root, const Rect& screen) { place(root, screen, screen, false); }

 private:
  float textSize(const Text& t) const { return static_cast<float>(t.fontSize) * scale_; }

  // The label drawn on a control: its own text, else a direct child that is only a text.
  static Text* labelOf(GameObject& o, std::vector<GameObject*>* consumed) {
    if (Text* own = shown<Text>(o)) return own;
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* c = o.child(i);
      if (!c->activeSelf() || c->childCount() > 0 || c->getComponent<UiRect>()) continue;
      Text* t = shown<Text>(*c);
      if (t && !shown<Image>(*c)) {
        if (consumed) consumed->push_back(c);
        return t;
      }
    }
    return nullptr;
  }

  // The stacked height of an object laid out `width` wide.
  float heightOf(GameObject& o, float width) {
    if (o.getComponent<PageView>()) return kPagerSize.y * scale_;
    if (shown<Slider>(o)) return kSliderSize.y * scale_;
    if (shown<Toggle>(o)) return kToggleSize.y * scale_;
    if (shown<Button>(o)) return buttonSize(o, width).y;
    if (isPlainImage(o) || isBarFrame(o)) return kBarSize.y * scale_;
    if (Text* t = shown<Text>(o)) {
      if (o.childCount() == 0) {
        const auto lines = metrics_.wrap(t->text, width, textSize(*t)).size();
        return Painter::lineHeight(textSize(*t)) * static_cast<float>(std::max<size_t>(lines, 1));
      }
      if (const float below = stackHeight(stacked(o), width); below > 0)
        return headingHeight(*t) + kGap * scale_ + below;
    }
    return stackHeight(stacked(o), width);
  }

  // A button is its standard size, or wider and taller when its label needs it (a dialog's text).
  glm::vec2 buttonSize(GameObject& o, float available) const {
    glm::vec2 size = kButtonSize * scale_;
    const Text* label = labelOf(o, nullptr);
    if (!label) return {std::min(size.x, available), size.y};
    const float pad = 12 * scale_;
    const float wanted = metrics_.textWidth(label->text, textSize(*label)) + 2 * pad;
    size.x = std::min(std::max(size.x, wanted), available);
    const auto lines = metrics_.wrap(label->text, size.x - 2 * pad, textSize(*label)).size();
    size.y =
        std::max(size.y, Painter::lineHeight(textSize(*label)) * static_cast<float>(lines) + pad);
    return size;
  }

  float widthOf(GameObject& o, float available) const {
    if (o.getComponent<PageView>()) return std::min(kPagerSize.x * scale_, available);
    if (shown<Slider>(o)) return std::min(kSliderSize.x * scale_, available);
    if (shown<Toggle>(o)) return std::min(kToggleSize.x * scale_, available);
    if (shown<Button>(o)) return buttonSize(o, available).x;
    if (isPlainImage(o) || isBarFrame(o)) return std::min(kBarSize.x * scale_, available);
    return available;
  }

  // The children stacked inside `o`: active, without a rectangle of their own, not a background.
  std::vector<GameObject*> stacked(GameObject& o) {
    std::vector<GameObject*> consumed;
    if (isLabelled(o)) labelOf(o, &consumed);
    std::vector<GameObject*> list;
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* c = o.child(i);
      if (!c->activeSelf() || c->getComponent<UiRect>()) continue;
      if (std::find(consumed.begin(), consumed.end(), c) != consumed.end()) continue;
      if (isPlainImage(*c) && (!isFillBar(*c) || isBarFrame(o))) continue;
      if (!hasWidget(*c) && !hasShownContent(*c)) continue;
      list.push_back(c);
    }
    return list;
  }

  // A plain image with siblings that are texts reads as a bar (a loading bar and its
  // percentage); one among panels or alone is a background.
  static bool isFillBar(const GameObject& o) {
    const Image* image = o.getComponent<Image>();
    return image && image->fillAmount < 1 - 1e-4f;
  }

  // An image whose children are only fill bars: a bar's frame, with its fill drawn inside it.
  static bool isBarFrame(const GameObject& o) {
    if (!shown<Image>(o) || isLabelled(o) || o.childCount() == 0) return false;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (!isPlainImage(*o.child(i)) || !isFillBar(*o.child(i))) return false;
    return true;
  }

  static bool hasShownContent(const GameObject& o) {
    for (size_t i = 0; i < o.childCount(); ++i) {
      const GameObject* c = o.child(i);
      if (c->activeSelf() && (hasWidget(*c) || hasShownContent(*c))) return true;
    }
    return false;
  }

  // Rows: consecutive controls share a row while they fit; everything else has a row alone.
  struct Row {
    std::vector<GameObject*> members;
    float height = 0;
  };
  std::vector<Row> rows(const std::vector<GameObject*>& list, float width) {
    std::vector<Row> result;
    float rowWidth = 0;
    for (GameObject* o : list) {
      const bool control = shown<Button>(*o) != nullptr;
      const float w = widthOf(*o, width);
      const bool joins = control && !result.empty() &&
                         shown<Button>(*result.back().members.back()) &&
                         rowWidth + kGap * scale_ + w <= width && result.back().members.size() < 3;
      if (joins) {
        result.back().members.push_back(o);
        rowWidth += kGap * scale_ + w;
      } else {
        result.push_back({{o}, 0});
        rowWidth = w;
      }
      result.back().height = std::max(result.back().height, heightOf(*o, width));
    }
    return result;
  }

  float stackHeight(const std::vector<GameObject*>& list, float width) {
    float total = 0;
    const auto all = rows(list, width);
    for (const Row& r : all) total += r.height;
    if (!all.empty()) total += kGap * scale_ * static_cast<float>(all.size() - 1);
    return total;
  }

  // Objects that fill the screen under a canvas: groups without a widget of their own, and
  // images with content on them (a loading screen, the cutscene bars with their caption).
  static bool isPanel(const GameObject& o) {
    return !hasWidget(o) || (shown<Image>(o) && !isLabelled(o) && o.childCount() > 0) ||
           o.getComponent<hud::HudIndicatorCanvas>();
  }

  void shade(const Rect& box, const Rect& clip) {
    UiItem dim;
    dim.box = box;
    dim.clip = clip;
    dim.scale = scale_;
    dim.shade = true;
    out_.push_back(dim);
  }

  UiItem itemFor(GameObject& o, const Rect& box, const Rect& clip) {
    UiItem item;
    item.object = &o;
    item.box = box;
    item.clip = clip;
    item.scale = scale_;
    item.image = shown<Image>(o);
    item.button = shown<Button>(o);
    item.toggle = shown<Toggle>(o);
    item.slider = shown<Slider>(o);
    item.pageView = o.getComponent<PageView>();
    item.markers = o.getComponent<hud::HudIndicatorCanvas>();
    item.radar = o.getComponent<hud::MiniMapRadar>();
    item.text = isLabelled(o) ? labelOf(o, nullptr) : shown<Text>(o);
    return item;
  }

  float headingHeight(const Text& t) const { return Painter::lineHeight(textSize(t)); }

  // A text with widgets under it is their heading: one line at the top, the rest below it.
  void place(GameObject& o, const Rect& box, const Rect& clip, bool drawSelf = true) {
    Rect inner = box;
    if (drawSelf) {
      UiItem item = itemFor(o, box, clip);
      if (item.text && !item.image && !isLabelled(o) && !stacked(o).empty()) {
        item.box.max.y = box.min.y + headingHeight(*item.text);
        inner.min.y = item.box.max.y + kGap * scale_;
      }
      out_.push_back(item);
    }
    if (PageView* pager = o.getComponent<PageView>()) {
      pages(*pager, box, clip);
      return;
    }
    children(o, inner, clip);
  }

  void pages(PageView& pager, const Rect& box, const Rect& clip) {
    pager.pageWidth = std::max(box.size().x, 1.0f);
    GameObject& content = pager.content ? *pager.content : pager.gameObject();
    const Rect inner{glm::max(box.min, clip.min), glm::min(box.max, clip.max)};
    const float scroll = pager.scrollPosition();
    for (size_t i = 0; i < content.childCount(); ++i) {
      GameObject* page = content.child(i);
      if (!page->activeSelf()) continue;
      const float shift = (static_cast<float>(i) - scroll) * box.size().x;
      const Rect pageBox{box.min + glm::vec2(shift, 0), box.max + glm::vec2(shift, 0)};
      if (pageBox.max.x <= inner.min.x || pageBox.min.x >= inner.max.x) continue;
      place(*page, pageBox, inner);
    }
  }

  void children(GameObject& o, const Rect& box, const Rect& clip) {
    const bool isCanvas = o.getComponent<Canvas>() != nullptr;
    // Placed children and backgrounds first, in hierarchy order, then the stack.
    bool placedAny = false;
    bool panelShown = false;
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* c = o.child(i);
      if (!c->activeSelf()) continue;
      if (const UiRect* r = c->getComponent<UiRect>(); r && r->enabled()) {
        const UiRect::Box placed = r->placeIn({box.min, box.max}, scale_);
        place(*c, {placed.min, placed.max}, clip);
        placedAny = true;
      } else if (isCanvas && isPanel(*c)) {
        // A panel fills the screen; a dialog (a panel with stacked content) opened over other
        // content shades what is below it.
        const bool dialog = !hasWidget(*c) && !stacked(*c).empty();
        if ((panelShown || placedAny) && dialog) shade(box, clip);
        panelShown = panelShown || hasShownContent(*c);
        place(*c, box, clip);
      } else if (isPlainImage(*c) && (!isFillBar(*c) || isBarFrame(o))) {
        place(*c, box, clip);  // a background, or the fill inside its frame
      }
    }
    std::vector<GameObject*> list = stacked(o);
    if (isCanvas) std::erase_if(list, [](GameObject* c) { return isPanel(*c); });
    if (list.empty()) return;
    const float width = std::min(box.size().x - 2 * kPanelPadding * scale_, 520 * scale_);
    const float height = stackHeight(list, width);
    // A HUD's own messages (a canvas that also places widgets) sit above the crosshair.
    const float middle = isCanvas && placedAny ? box.min.y + box.size().y * 0.3f : box.center().y;
    float top = middle - height * 0.5f;
    if (!isCanvas && o.parent() && o.parent()->getComponent<Canvas>() && !hasWidget(o)) {
      UiItem card;
      card.object = &o;
      // A panel with a rectangle of its own is its card; a full-screen one hugs its content.
      card.box = o.getComponent<UiRect>()
                     ? box
                     : Rect{{box.center().x - width * 0.5f - kPanelPadding * scale_,
                             top - kPanelPadding * scale_},
                            {box.center().x + width * 0.5f + kPanelPadding * scale_,
                             top + height + kPanelPadding * scale_}};
      card.clip = clip;
      card.scale = scale_;
      card.backdrop = true;
      out_.push_back(card);
    }
    for (const Row& row : rows(list, width)) {
      float rowWidth = 0;
      for (GameObject* m : row.members) rowWidth += widthOf(*m, width);
      rowWidth += kGap * scale_ * static_cast<float>(row.members.size() - 1);
      float x = box.center().x - rowWidth * 0.5f;
      for (GameObject* m : row.members) {
        const float w = widthOf(*m, width);
        const float h = heightOf(*m, width);
        const float y = top + (row.height - h) * 0.5f;
        place(*m, {{x, y}, {x + w, y + h}}, clip);
        x += w + kGap * scale_;
      }
      top += row.height + kGap * scale_;
    }
  }

  const Painter& metrics_;
  float scale_;
  std::vector<UiItem>& out_;
};

}  // namespace

float interfaceScale(glm::vec2 screen) {
  return std::min(screen.x / UiRect::kReferenceSize.x, screen.y / UiRect::kReferenceSize.y);
}

std::vector<UiItem> layoutInterface(World& world, glm::vec2 screen, const Painter& metrics) {
  std::vector<UiItem> items;
  Layout layout(metrics, interfaceScale(screen), items);
  const Rect whole{{0, 0}, screen};
  for (Component* c : world.findObjectsOfType(Canvas::staticClass())) {
    auto* canvas = static_cast<Canvas*>(c);
    GameObject* parent = canvas->gameObject().parent();
    if (parent && parent->getComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
    if (canvas->shown()) layout.canvas(canvas->gameObject(), whole);
  }
  return items;
}

}  // namespace eng::window
