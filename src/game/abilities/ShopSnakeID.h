#pragma once
// Marks a shark model (playable or on show in the shop) with the shark it is.
#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"

class ShopSnakeID : public Component {
public:
    SnakeIDsEnum snakeID = SnakeIDsEnum::WhiteShark;
};
