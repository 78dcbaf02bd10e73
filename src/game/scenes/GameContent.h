#pragma once
// The designer values of content/*.json as plain structs. A missing or malformed file stops the
// start-up with the file and the field named.
#include <string>
#include <vector>

#include "engine/core/Curve.h"

struct AttributeContent {
    std::string name;
    Curve priceCurve;
};

struct GameContent {
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string optionsDocument;  // empty: the start-up keeps the built-in options
    float multiMoney = 1;
    float defaultScoreAmount = 10;
    float scoreAddPerLvl = 5;
    std::vector<AttributeContent> attributes;  // size, speed, strength
};

bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error);
// The content folder: the one beside the source tree the game was built from.
std::string DefaultContentFolder();
