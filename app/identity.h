#pragma once
// Who the ringroad executable is: written here once, given to the engine at start-up, read
// back from engine::Application by everything else.

// The version comes from the build (the project's version).
void InstallIdentity();
