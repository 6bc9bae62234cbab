/*
 * Tests for an empty key first, so the catalogue is not asked about one.
 */
#include "game/spawners/content_reference.h"

#include "engine/content/content_catalogue.h"

bool ContentReference::RuntimeKeyIsValid(engine::World& world) const {
  return !key_.empty() && engine::ContentCatalogue::Of(world).RuntimeKeyIsValid(key_);
}
