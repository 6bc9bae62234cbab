/*
 * Switches the whole list off before it draws one entry to switch on, so an earlier pick cannot
 * stay active; drawing an empty reference leaves none active.
 */
#include "game/screens/random_show_one.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

void RandomShowOne::OnEnable() {
  if (allobjects.empty()) {
    engine::Log::Error("[RandomShowOne] No objects to pick from on " + gameObject().name());
    return;
  }
  for (const auto& object : allobjects)
    if (object) object->SetActive(false);
  const auto& picked = allobjects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(allobjects.size())))];
  if (picked) picked->SetActive(true);
}
