/*
 * Gives the scene a default gradient sky whose horizon colour equals the default fog colour.
 */
#include "engine/render/RenderSettings.h"

RenderSettings::RenderSettings(Scene&) : skybox(std::make_shared<Material>(ShaderKind::Sky, "Sky")) {
    skybox->SetColor("_SkyColor", {0.22f, 0.55f, 0.9f, 1.0f});
    skybox->SetColor("_HorizonColor", {0.62f, 0.84f, 0.95f, 1.0f});
    skybox->SetColor("_Tint", {1, 1, 1, 1});
}
