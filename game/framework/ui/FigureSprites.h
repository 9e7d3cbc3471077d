// Lets the engine's skeletal figures find their "Atlas$name" pictures in the game's atlases.
#pragma once

// Installs the lookup (idempotent): the atlas loaded from "Atlas/<Atlas>", the sprite by its name.
void InstallFigureSprites();
