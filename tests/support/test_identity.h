#pragma once
// The identity the tests give the engine, set the way the executable sets its own at
// start-up (app/identity.cpp).
#include "engine/platform/application.h"

namespace identitytest {

inline engine::ApplicationIdentity TestIdentity() {
  return {.identifier = "org.example.parking.tests", .version = "9.8.7", .productName = "Parking Tests"};
}

inline void SetTestIdentity() { engine::Application::SetIdentity(TestIdentity()); }

}  // namespace identitytest
