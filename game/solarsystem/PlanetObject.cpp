/*
 * Builds one planet from a model and a seeded stream, fills it with its stored colony and reacts
 * to the rocket touching it. Initialize does the dressing in a fixed order: model, size and offset
 * first, then population, figures and flag. The collider starts switched off and is enabled from
 * outside late in the flight. A touchdown then raises the bonus event followed by the touchdown
 * event, and a planet without colonists gets its flag after a short wait. Drag input reaches each
 * enabled planet but turns it only once rotation has been allowed.
 */
#include "game/solarsystem/PlanetObject.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/Astronaut.h"
#include "game/solarsystem/PlanetParameters.h"
#include "game/solarsystem/VesselLibrary.h"

namespace {
constexpr float kFlyBySide = 5.0f;    // fly-by point beside the planet
constexpr float kFlyByBelow = 12.0f;  // and below its centre
constexpr float kCloudTurnPerSecond = -3.0f;
constexpr float kDragDegreesPerPixel = 0.2f;
constexpr float kColonistScale = 1.5f;
constexpr float kColonistLift = 4.0f;  // start above the surface, then ray down onto it
constexpr float kFlagDelay = 1.0f;
}  // namespace

// Returns how many stages to show, not which one. Each bound belongs to the next band: 34
// colonists give {2, 0}, 35 give {3, 1}, and 200 or more give {5, 3}.
glm::ivec2 PlanetObject::StagesFor(int population) {
    if (population <= 0) return {0, 0};
    if (population < 10) return {1, 0};
    if (population < 35) return {2, 0};
    if (population < 100) return {3, 1};
    if (population < 200) return {4, 2};
    return {5, 3};
}

void PlanetObject::Awake() {
    // The spin is the body's; the collider is found with it so a model without either still
    // builds (it then neither spins nor can be landed on).
    m_rb = gameObject().GetComponentInChildren<vx::Rigidbody>(true);
    // This is the only place the collider is looked up, so Awake has to run before Initialize for
    // it to be switched off there.
    m_collider = gameObject().GetComponentInChildren<vx::Collider>(true);
}

void PlanetObject::OnEnable() {
    // The callback captures this, so OnDisable must drop the subscription; otherwise a drag could
    // reach a planet that is disabled or gone.
    m_dragSub =
        vx::Subscription(PlayState::Drag, [this](glm::vec2 delta) { OnPlayerRotation(delta); });
}

void PlanetObject::OnDisable() {
    m_dragSub.Reset();
}

void PlanetObject::Initialize(int index, LFSRState random, const vx::Prefab& model) {
    // Hidden first, whatever state the model left it in, then shown again below if colonists are
    // stored.
    if (m_flag) m_flag->SetActive(false);
    Index = index;
    m_rb = gameObject().GetComponentInChildren<vx::Rigidbody>(true);
    // Comes before the colony and the flag pose because it sets the planet's size and shifts it
    // sideways; both depend on the final placement.
    InstantiatePlanet(random, model);
    m_population = GameSave::GetPlanetPopulation(index);
    InstantiateAstronauts(m_population);
    if (m_population > 0 && m_flag) m_flag->SetActive(true);
    // Touchdowns are impossible until EnableCollider is called, so the rocket can fly past without
    // hitting the planet.
    if (vx::Collider* c = m_collider.Get()) c->SetEnabled(false);
    if (m_flag) {
        // Recorded after the planet has been scaled and moved, and before the random turn below.
        // FlagSequence puts the flag back in this world pose, however far the planet has spun
        // since.
        m_flagOrigPos = m_flag->transform().Position();
        m_flagOrigRot = m_flag->transform().Rotation();
    }
    if (m_localRotateNode)
        m_localRotateNode->transform().SetRotation(RandomUtils::GetRandomRotation());
    UpdateFlag();
}

void PlanetObject::InstantiatePlanet(LFSRState random, const vx::Prefab& model) {
    vx::GameObject* copy = nullptr;
    if (model) {
        copy = vx::Instantiate(model, transform().Position(), glm::quat(1, 0, 0, 0));
        if (copy) copy->transform().SetParent(LocalRotateNode(), true);
    } else {
        vx::Log::Error("Planet " + std::to_string(Index) + " has no model; it is left bare");
    }
    // Size, offset and spin are drawn from one stream in this order. Swapping or adding a draw
    // would change the look that a given seed produces.
    const float s = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    transform().SetLocalScale(glm::vec3(s));
    // Maps a draw from 0..1 to an offset of -3..3: 0 gives -3, 0.5 gives 0 and 1 gives 3.
    transform().Translate(glm::vec3(6.0f * LFSRState::RandomFloat(random) - 3.0f, 0, 0),
                          vx::Space::World);
    Rotate(random);
    const PlanetParameters* params =
        copy ? copy->GetComponentInChildren<PlanetParameters>(true) : nullptr;
    // A missing model or one without parameters leaves the atmosphere white.
    if (vx::MeshRenderer* atmo = m_atmosphere.Get())
        atmo->color = params ? params->m_atmosphereColor : glm::vec4(1.0f);
}

void PlanetObject::Rotate(LFSRState random) {
    // Drawn into named variables because C++ does not fix the order in which function arguments
    // are evaluated; inside the constructor call the draws could be swapped between compilers.
    const float a = LFSRState::RandomFloat(random);
    const float b = LFSRState::RandomFloat(random);
    const float c = LFSRState::RandomFloat(random);
    // Draws from 0..1 become components from 0.5 to 1, so the axis cannot be zero. It is not
    // normalised, so its length also affects the strength of the spin.
    const glm::vec3 axis(0.5f * a + 0.5f, 0.5f * b + 0.5f, 0.5f * c + 0.5f);
    const float k = RandomUtils::RangeWithInvert(random, 5.0f, 10.0f);
    if (vx::Rigidbody* rb = m_rb.Get()) rb->AddTorque(axis * k, vx::ForceMode::Acceleration);
}

void PlanetObject::InstantiateAstronauts(int population) {
    // Runs before the early returns, so factories and smog appear even when no figure model is
    // available.
    SelectFactoryLevel(population);
    // The figures are capped while the stored population is not: 40 colonists show 25 figures, and
    // a negative count shows none.
    const int shown = std::min(std::max(population, 0), kMaxShownAstronauts);
    if (shown == 0) return;
    vx::Prefab model;
    // The listener fills in the model through the reference; if it is still empty afterwards, no
    // figures are made.
    OnColonistModelAsked.Invoke(model);
    if (!model) return;
    for (int i = 0; i < shown; ++i) {
        vx::GameObject* go =
            vx::Instantiate(model, transform().Position(), RandomUtils::GetRandomRotation());
        if (!go) continue;
        vx::Transform& t = go->transform();
        t.SetLocalScale(t.LocalScale() * kColonistScale);
        t.SetParent(LocalRotateNode(), true);
        // The figure starts at the planet's centre with a random rotation, so moving along its own
        // up axis sends each one out in a different direction. AlignToPlanet then needs it to be
        // above the surface.
        t.Translate(glm::vec3(0, kColonistLift, 0), vx::Space::Self);
        if (Astronaut* astronaut = go->GetComponent<Astronaut>()) {
            astronaut->AlignToPlanet(transform());
            astronaut->Stop();
        }
    }
}

void PlanetObject::SelectFactoryLevel(int population) {
    const glm::ivec2 stages = StagesFor(population);
    // Stages add up: 50 colonists give {3, 1}, which turns on factory levels 0 to 2 and smog level
    // 0. Nothing is turned off here, so the model must start with its stages inactive. A shorter
    // list just shows fewer.
    for (int i = 0; i < stages.x && i < int(m_factoryLevels.size()); ++i)
        if (m_factoryLevels[std::size_t(i)]) m_factoryLevels[std::size_t(i)]->SetActive(true);
    for (int i = 0; i < stages.y && i < int(m_cloudLevels.size()); ++i)
        if (m_cloudLevels[std::size_t(i)]) m_cloudLevels[std::size_t(i)]->SetActive(true);
}

void PlanetObject::SetFlyByPosition(bool even) {
    // Uses the current position, so call it after Initialize. For a centre at (2, 159) the point
    // is (-3, 147) when even and (7, 147) otherwise; the depth is drawn afresh, outside the seeded
    // stream.
    const glm::vec3 p = transform().Position();
    FlyByPosition = glm::vec3(even ? p.x - kFlyBySide : p.x + kFlyBySide, p.y - kFlyByBelow,
                              Constants::GetTrueRandomFloat(-3.0f, 25.0f));
}

void PlanetObject::UpdateFlag() {
    vx::MeshRenderer* flag = m_flagRenderer.Get();
    VesselLibrary* library = VesselLibrary::Instance();
    // Leaves the flag as it is until a renderer, the library and a current capsule are all there.
    if (!flag || !library || !library->CurrentCapsule) return;
    const vx::TexturePtr& texture = library->CurrentCapsule->FlagTexture;
    if (!flag->material) flag->material = std::make_shared<vx::Material>(vx::MaterialMode::Unlit);
    if (flag->material->texture == texture) return;
    // Each planet's cloth has its own material (made by the model), so re-texturing one flag
    // never touches another object's look.
    flag->material->texture = texture;
}

void PlanetObject::EnableCollider() {
    if (vx::Collider* c = m_collider.Get()) c->SetEnabled(true);
}

void PlanetObject::ParentObject(vx::Transform& node) {
    // Attached to the same node as the model and colony, so the object turns along with them.
    node.SetParent(LocalRotateNode(), true);
}

bool PlanetObject::FlagShown() const {
    return m_flag && m_flag->ActiveSelf();
}

void PlanetObject::Update() {
    // Its frame's work is the cloud wisps' turn, which only the eye follows: where nothing draws
    // (headless) it rests until drawing starts.
    if (RestWhileUndrawn()) return;
    RotateClouds();
}

void PlanetObject::RotateClouds() {
    // The wisps are only looked at: where nothing draws (headless) they are left where they are.
    if (m_clouds && vx::Renderer::IsDrawing())
        m_clouds->transform().Rotate(glm::vec3(0, 0, kCloudTurnPerSecond * vx::Time::DeltaTime()));
}

void PlanetObject::OnPlayerRotation(glm::vec2 delta) {
    if (!m_playerRotationEnabled || !m_playerRotateNode) return;
    // 100 pixels of drag turn the planet by 20 degrees.
    const glm::vec2 d = delta * kDragDegreesPerPixel;
    vx::Transform& t = m_playerRotateNode->transform();
    // Turning about the world axes keeps the drag aligned with the view however the planet already
    // lies; about its own axes the direction would drift after the first turn. A drag of (50, -20)
    // gives 4 degrees about x, then 10 about y.
    t.Rotate(glm::vec3(-d.y, 0, 0), vx::Space::World);
    t.Rotate(glm::vec3(0, d.x, 0), vx::Space::World);
}

void PlanetObject::OnCollisionEnter(const vx::Collision& collision) {
    vx::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Spaceship")) return;
    // A landed rocket that loses and regains contact (the planet turns under it) must not be
    // paid or landed a second time.
    if (PlayState::FlightState == PlayState::Flight::Landed) return;
    // The bonus goes out before the touchdown event, so listeners that land the rocket run after
    // it has been announced.
    LandingBonus();
    OnRocketTouchdown.Invoke(*this);
}

void PlanetObject::LandingBonus() {
    OnLandingBonus.Invoke(Index);
    // m_population is the value read in Initialize and is not refreshed by the landing. A planet
    // that had colonists then already shows its flag.
    if (m_population <= 0) StartSequence(FlagSequence());
}

vx::Sequence PlanetObject::FlagSequence() {
    co_await vx::WaitSeconds{kFlagDelay};
    // Checked again after the wait, since the flag may have been destroyed in the meantime.
    if (!m_flag) co_return;
    m_flag->SetActive(true);
    m_flag->transform().SetPosition(m_flagOrigPos);
    m_flag->transform().SetRotation(m_flagOrigRot);
}
