/*
 * Sets the product name that ParseOptions reads, so it runs first.
 */
#include "app/identity.h"

#include "engine/platform/application.h"

void InstallIdentity() {
  engine::Application::SetIdentity({
      .identifier = "com.ringroad.game",
      .version = RINGROAD_VERSION,
      .productName = "Ringroad",
  });
}
