#pragma once
// The extras of the environment scenes: the street-lamp template, the bump particle template
// and the rain with its drop rings.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/math/color.h"

namespace environment_extras {

// A lamp post 26 high whose head leans towards -x; pivot at its foot.
std::shared_ptr<engine::Template> SideLampTemplate(engine::Color post);
// A one-shot burst of sparks, about 0.5 s.
std::shared_ptr<engine::Template> CollisionParticleTemplate();
// An object with a RainController and its two particle systems, both dry at first.
engine::Ref<engine::GameObject> AddRain(engine::World& world);

}  // namespace environment_extras
