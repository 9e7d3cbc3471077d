// Registers the game's component types (and its layers) with the engine, so templates and scene files can
// carry them. Called once at start-up, after the engine's own registration.
#pragma once

void RegisterGameComponents();
