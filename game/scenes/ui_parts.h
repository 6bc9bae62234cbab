#pragma once
// Small UI helpers for the screens and popups built as code: pictures from the sprite
// library, labels, buttons and rectangles placed against an edge of their parent.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ui_parts {

inline constexpr engine::Color kButtonGreen{0.25f, 0.72f, 0.3f};
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";

// Anchors the rect to its parent's edges with no margin.
void Stretch(engine::RectTransform& rect);

// A new child that fills its parent.
engine::Ref<engine::GameObject> Layer(const engine::Ref<engine::GameObject>& parent, std::string name,
                                      bool active = true);

// A child of the given size, its centre at position from the parent's centre (canvas units).
engine::Ref<engine::GameObject> Box(const engine::Ref<engine::GameObject>& parent, std::string name,
                                    engine::Vector2 size, engine::Vector2 position = {}, bool active = true);

enum class Edge { Top, Bottom };
// A rectangle pinned to the middle of the parent's top or bottom edge, x from the middle, its
// centre `inset` in from the edge (canvas units).
engine::Ref<engine::GameObject> Pinned(const engine::Ref<engine::GameObject>& parent, std::string name, Edge edge,
                                       float x, float inset, engine::Vector2 size);

// The named sprite of the sprite library on the object, tinted; it does not take clicks.
engine::Ref<engine::Image> Picture(engine::GameObject& object, const char* sprite,
                                   engine::Color tint = engine::Color::White());
// The same, drawn nine-sliced (panels, bars, push buttons).
engine::Ref<engine::Image> SlicedPicture(engine::GameObject& object, const char* sprite,
                                         engine::Color tint = engine::Color::White());

// A white bold label filling the parent less the inset on each side, shrunk down to half its
// size to fit long words.
engine::Ref<engine::Text> Label(const engine::Ref<engine::GameObject>& parent, float fontSize,
                                engine::Vector2 inset = {28, 8}, std::string name = "Text");

// A popup's base: root stretched over its parent with a backdrop of that colour (which takes
// the taps meant for what lies below) and a light "Panel" card of size at position.
struct PopupCard {
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::Image> backdrop;
};
PopupCard CardOnBackdrop(engine::GameObject& root, engine::Vector2 size, engine::Color backdrop,
                         engine::Vector2 position = {});

// The card's header ribbon: a picture of size whose centre is fromTop below the card's top edge.
engine::Ref<engine::Image> CardHeader(const engine::Ref<engine::GameObject>& card, const char* sprite,
                                      engine::Vector2 size, float fromTop);

// A label of colour in a box pinned fromTop below the card's top edge, filling the box.
engine::Ref<engine::Text> CardLine(const engine::Ref<engine::GameObject>& card, std::string name,
                                   engine::Vector2 size, float fromTop, float fontSize, engine::Color colour);

struct LabelledButton {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> caption;
};

// A filled button of size (canvas units) at position (from the parent's centre) with a centred
// white caption; the click goes to the button, not the caption.
LabelledButton MakeLabelledButton(engine::World& world, std::string name, const engine::Ref<engine::GameObject>& parent,
                                  engine::Vector2 size, engine::Vector2 position, engine::Color fill, float fontSize,
                                  std::function<void()> onClick);

// A push button drawn with a nine-sliced sprite ("ButtonGreen", ...) and a bold caption.
LabelledButton SpriteButton(const engine::Ref<engine::GameObject>& parent, std::string name, const char* sprite,
                            engine::Vector2 size, engine::Vector2 position, float fontSize,
                            std::function<void()> onClick);

// A round button ("RoundBlue", ...) with a white icon ("IconHome", ...) on an object the
// caller placed; returns the button.
engine::Ref<engine::Button> RoundIconButton(const engine::Ref<engine::GameObject>& object, const char* round,
                                            const char* icon, float iconSide, std::function<void()> onClick);

// Calls a handler of a component while it lives: the click target of a template's button.
template <class Controller>
std::function<void()> On(const engine::Ref<Controller>& controller, void (Controller::*handler)()) {
  return [controller, handler] {
    if (controller) ((*controller).*handler)();
  };
}

}  // namespace ui_parts
