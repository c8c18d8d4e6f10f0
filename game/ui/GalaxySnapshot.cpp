/*
 * Adds the galaxy map's state to automation snapshots through a provider callback that reads the
 * live scene whenever it is invoked. The focused field's text is written first, since it needs no
 * galaxy manager; the stars, ship, launch cost and ring follow when a manager exists. Nothing is
 * cached between calls except the provider's id.
 */
#include "game/ui/GalaxySnapshot.h"

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/economy/Economy.h"
#include "game/galaxy/GalaxyRings.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/GalaxySpaceship.h"
#include "game/ui/UI_Galaxy.h"
#include "game/ui/UI_GalaxyIndicators.h"

namespace {

// Negative means no provider has been registered yet.
int g_provider = -1;

nlohmann::json Vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Searches the indicators for the one that belongs to this star; without the galaxy UI or a
// matching indicator the label counts as not shown.
bool LabelShown(const GalaxySolarSystemStar* star) {
    UI_Galaxy* ui = UI_Galaxy::Instance();
    if (!ui) return false;
    for (const auto& i : ui->Indicators())
        if (i && i->Star() == star) return i->Shown();
    return false;
}

}  // namespace

void RegisterGalaxySnapshot() {
    // Registering again replaces the earlier provider, so the fields are not produced twice.
    if (g_provider >= 0) vx::Snapshot::RemoveGameProvider(g_provider);
    g_provider = vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        vx::GameObject* selected = vx::EventSystem::Selected();
        vx::InputField* field = selected ? selected->GetComponent<vx::InputField>() : nullptr;
        // Both branches are wrapped as json because the conditional needs one common type; no
        // focused input field gives null.
        game["nameField"] = field ? nlohmann::json(field->GetText()) : nlohmann::json(nullptr);

        GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
        if (!manager) return;
        nlohmann::json stars = nlohmann::json::array();
        for (const auto& s : manager->Stars()) {
            if (!s) continue;
            stars.push_back({{"id", s->Seed},
                             {"name", s->SolarSystem.Name},
                             {"status", s->SolarSystem.Status},
                             {"objectName", s->gameObject().Name()},
                             {"position", Vec(s->transform().Position())},
                             {"labelShown", LabelShown(s.Get())}});
        }
        game["stars"] = std::move(stars);
        game["galaxyShipFlying"] = manager->GalaxyShipFlying;
        game["galaxyShipAvailable"] = GalaxySolarSystemManager::IsGalaxyShipAvailable();
        game["galaxyShipLaunchCost"] = Economy::GalaxyShipLaunchCost();
        GalaxySpaceship* ship = manager->m_galaxySpaceship.Get();
        game["galaxyShipPosition"] = ship ? Vec(ship->transform().Position()) : nlohmann::json(nullptr);
        GalaxyRings* rings = manager->m_galaxyRings.Get();
        game["ringAngle"] = rings ? rings->Angle() : 0.0f;
        // Unlike the ship's position, which becomes null, this key is left out when there is no
        // current system.
        if (GalaxySolarSystemStar* current = GalaxySolarSystemManager::CurrentSolarSystem.Get())
            game["currentSolarSystem"] = current->Seed;
    });
}
