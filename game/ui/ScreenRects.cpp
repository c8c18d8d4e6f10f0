/*
 * Collects the canvas rectangles of what the flight screen shows into one JSON object. ScreenRects
 * writes the boost, label and bonus entries, then hands the same object to the Add helpers for the
 * rocket, shop, planet and game-over card. An entry is written only when its element exists and is
 * shown, so an absent key is a normal result. Interface elements are measured on the canvas, while
 * the rocket and the planet are projected through the main camera first.
 */
#include "game/ui/ScreenRects.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flight/OperateManager.h"
#include "game/flight/PusherMeter.h"
#include "game/flight/RendererBounds.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/ui/UI_Ingame.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_LandingBonus.h"

namespace {

// Turns two corners into a position and a size: min (10, 20) and max (110, 70) give [10, 20, 100,
// 50].
nlohmann::json Json(const vx::UiRect& r) {
    return {r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

bool Shown(const vx::GameObject* go) { return go && go->ActiveInHierarchy(); }

// A text that is on and not faded out: where its lines are.
void AddText(nlohmann::json& out, const char* key, vx::Text* text) {
    // The two alphas multiply, so either one at 0 drops the text; so does an inactive parent.
    if (!text || !Shown(&text->gameObject()) || text->color.a * text->tint.a <= 0.0f) return;
    out[key] = Json(text->TextBounds(text->Placement()));
}

// The rocket's renderers as the camera shows them.
void AddRocket(nlohmann::json& out) {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    vx::Camera* camera = vx::Camera::Main();
    if (!ship || !camera || !Shown(&ship->gameObject())) return;
    bool any = false;
    // The box starts inside out, so the first projected point sets both ends. The flag above tells
    // whether one did, and without it nothing is written.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (vx::MeshRenderer* r : ship->gameObject().GetComponentsInChildren<vx::MeshRenderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        const WorldBox b = RendererWorldBounds(*r);
        if (!b.valid) continue;
        // Bits 0, 1 and 2 of the counter pick max over min for x, y and z: corner 5 is binary 101,
        // so max x, min y, max z. All eight are projected, since which of them end up outermost
        // depends on the camera's angle.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 w((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                              (corner & 4) ? b.max.z : b.min.z);
            const glm::vec3 s = camera->WorldToScreenPoint(w);
            // A point at or behind the near plane has no meaningful place on screen and would
            // distort the box.
            if (s.z <= camera->nearClipPlane) continue;
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
            any = true;
        }
    }
    if (!any) return;
    out["rocket"] = Json({vx::Canvas::ScreenToCanvas(lo), vx::Canvas::ScreenToCanvas(hi)});
}

// The planet the rocket came down on, once it has landed: the square around its disc.
void AddLandingPlanet(nlohmann::json& out) {
    using State = OperateManager::State;
    // Landing counts as well as Landed; in the other states no planet is reported.
    if (OperateManager::_State != State::Landed && OperateManager::_State != State::Landing) return;
    PlanetManager* planets = PlanetManager::Instance();
    PlanetObject* planet = planets ? planets->LandingPlanet() : nullptr;
    vx::Camera* camera = vx::Camera::Main();
    if (!planet || !camera || !Shown(&planet->gameObject())) return;
    const glm::vec3 centre = planet->transform().Position();
    const float radius = planet->WorldRadius();
    const glm::vec3 c = camera->WorldToScreenPoint(centre);
    // One world radius along the camera's up direction gives the disc's size on screen. With the
    // centre at (400, 300) and this point at (400, 380), r is 80 and the square runs from (320,
    // 220) to (480, 380).
    const glm::vec3 up = camera->WorldToScreenPoint(centre + camera->transform().Up() * radius);
    // The upper point is at the same depth as the centre, so one check covers both.
    if (c.z <= camera->nearClipPlane) return;
    const float r = glm::length(glm::vec2(up) - glm::vec2(c));
    out["planet"] = Json({vx::Canvas::ScreenToCanvas(glm::vec2(c) - r),
                          vx::Canvas::ScreenToCanvas(glm::vec2(c) + r)});
}

// The game-over card and the flight's picture in it, while shown.
void AddGameOver(nlohmann::json& out, UI_GameOver* over) {
    if (!over || !over->IsShown()) return;
    if (vx::GameObject* card = vx::Canvas::FindByName("GameOverCard"); Shown(card))
        if (auto* rt = card->GetComponent<vx::RectTransform>()) out["gameOverCard"] = Json(rt->CanvasRect());
    vx::Image* picture = over->m_picture.Get();
    // The rectangle reported is that of the picture's parent, not of the picture itself.
    vx::Transform* frame = picture ? picture->transform().Parent() : nullptr;
    if (frame && Shown(&frame->gameObject()))
        if (auto* rt = frame->gameObject().GetComponent<vx::RectTransform>())
            out["sharePicture"] = Json(rt->CanvasRect());
}

// The shop's middle column (the capsules and galaxy buttons), while shown: the rocket on the pad
// stands clear of it.
void AddShopButtons(nlohmann::json& out) {
    // The object names serve as the JSON keys too, so renaming a button in the scene drops its
    // entry.
    for (const char* name : {"capsules", "galaxy"})
        if (vx::GameObject* button = vx::Canvas::FindByName(name); Shown(button))
            if (auto* rt = button->GetComponent<vx::RectTransform>()) out[name] = Json(rt->CanvasRect());
}

}  // namespace

nlohmann::json ScreenRects() {
    nlohmann::json out = nlohmann::json::object();
    UI_Ingame* ui = UI_Ingame::Instance();
    // Without the in-flight screen the result is an empty object, with no rocket or planet either.
    if (!ui) return out;
    if (PusherMeter* meter = ui->BoostMeter()) {
        if (vx::GameObject* ring = meter->m_content.Get(); Shown(ring))
            if (auto* rt = ring->GetComponent<vx::RectTransform>())
                out["boostRing"] = Json(rt->CanvasRect());
        // The labels share one key, so when several are visible the last in the list is the one
        // reported.
        for (const auto& label : meter->m_texts)
            if (Shown(label.Get())) AddText(out, "rankLabel", label->GetComponentInChildren<vx::Text>());
        AddText(out, "coinPop", meter->m_coinBonusText.Get());
    }
    if (UI_LandingBonus* bonus = ui->LandingBonus(); bonus && Shown(bonus->m_content.Get()))
        AddText(out, "landingBonus", bonus->m_coinBonusText.Get());
    AddRocket(out);
    AddShopButtons(out);
    AddLandingPlanet(out);
    AddGameOver(out, ui->m_uiGameOver.Get());
    return out;
}
