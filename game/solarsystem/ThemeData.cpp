/*
 * Turns one hand-written table of skies into the two forms the game uses: the list of solar system
 * themes and the list of sky parameters. A row's position is its identity, since it becomes both
 * the theme's index and its index into the sky list, so both builders must walk the table in the
 * same order. Small helpers unpack the colours, lay three of them out as a gradient and wrap a
 * resource name in a deferred model factory. The theme list is built anew on each call, while the
 * sky list is built once and shared.
 */
#include "game/solarsystem/ThemeData.h"

#include <cstdint>

#include "engine/core/Prefab.h"

namespace ThemeData {

namespace {

// The table fills this by position, so the member order must match the rows. {0xFFE6C2, 1.15f,
// {40, -35}} is a warm white at intensity 1.15, tilted 40 degrees down and turned -35 degrees
// about the vertical.
struct Light {
    std::uint32_t color;  // 0xRRGGBB
    float intensity;
    // A negative tilt points the light upwards, as the rim lights in the table do with values such
    // as -15.
    float euler[2];  // degrees: x tilts the light down, y turns it about the vertical
};

// One sky, as a designer writes it: colours are 0xRRGGBB.
struct Sky {
    // Copied into both the theme and the sky parameters, so a message naming either one leads back
    // to the same row.
    const char* name;
    // Converted straight to an int as the list index, so the order of the PlanetFamily values must
    // match the order of the planet library's lists.
    PlanetFamily planets;         // the landable planets' list
    // Also used as a list index, but into the backdrop lists. It may differ from the landable
    // family: Lilac Harbor pairs Rocky planets with an Ocean backdrop.
    PlanetFamily decoration;      // the backdrop planets' list
    // Unlike the two families above, this one is not a list index; OriginPlanetResource turns it
    // into a resource name.
    PlanetFamily origin;          // the home planet
    // The three colours land at positions 0, 0.5 and 1 of the gradient, fully opaque.
    std::uint32_t background[3];  // at the home planet, half way up, at the top planet
    // Laid out like the background, but with the two glow alphas below in place of full opacity.
    std::uint32_t glow[3];        // glows low, half way, high
    // The order matters: MakeSkies reads entries 0, 1 and 2 as the sky, equator and ground
    // colours.
    std::uint32_t ambient[3];     // sky, equator, ground
    // Ends up in the PLight fields of ThemeParameters.
    Light key;                    // warm key light from above the camera
    // Ends up in the SLight fields. Its turn of 150 to 200 degrees places it roughly opposite the
    // key light, which is what makes it trace the outlines.
    Light rim;                    // cool light from behind, outlining the planets
    // Passed on unchanged as FogColorMultiplier. The rows stay between 1.4 and 2.0, so the lower
    // values let distant objects stand out a little from the sky.
    float fog;                    // 2 fades far objects exactly into the sky colour
};

// Glows are drawn additively; these alphas keep them soft, a little fainter high up.
constexpr float kGlowAlphaLow = 0.7f;
// Applies at the top of the gradient, and the low value at the bottom; the middle colour has no
// alpha key of its own.
constexpr float kGlowAlphaHigh = 0.55f;

// In the order of discovery: the home system first, friendly blues and violets early on, warmer
// and stranger skies the further the player travels.
// clang-format off
constexpr Sky kSkies[] = {
    {"Home Dawn", Ocean, Ocean, Ocean,
     {0x0E1A3D, 0x3A1F63, 0x0F5563}, {0xFF9E6B, 0xC86BE0, 0x4FD6D0},
     {0x505A80, 0x3D3A57, 0x1E192D},
     {0xFFE6C2, 1.15f, {40, -35}}, {0x7FB6FF, 0.50f, {-15, 160}}, 1.8f},
    {"Lilac Harbor", Rocky, Ocean, Rocky,
     {0x1A1238, 0x4A2466, 0x1D4F7A}, {0xFF8FB8, 0x9A7BFF, 0x6FE3FF},
     {0x645480, 0x3D3354, 0x1D1629},
     {0xFFF0D6, 1.10f, {35, -20}}, {0x9BD0FF, 0.55f, {-10, 200}}, 1.7f},
    {"Teal Shallows", Ocean, Icy, Ocean,
     {0x062B36, 0x0D4F5C, 0x1B2F66}, {0x5CF2C8, 0x3FA9F5, 0xA98CFF},
     {0x4F7873, 0x2B4D51, 0x0E2229},
     {0xFFF4DC, 1.05f, {45, -40}}, {0xB48CFF, 0.50f, {-20, 150}}, 1.8f},
    {"Ember Fields", Desert, Rocky, Desert,
     {0x2A1024, 0x5B2030, 0x2A2B5E}, {0xFFB35C, 0xFF6F61, 0xC77DFF},
     {0x806452, 0x4C3232, 0x201218},
     {0xFFD9A0, 1.20f, {30, -30}}, {0x8FA8FF, 0.45f, {-15, 170}}, 1.6f},
    {"Frost Lantern", Icy, Icy, Icy,
     {0x0C1E3A, 0x1E4A7A, 0x3E5C9A}, {0xBFE8FF, 0x7FC4FF, 0xE0C8FF},
     {0x6E7880, 0x45566A, 0x1B2436},
     {0xF2F7FF, 1.10f, {50, -25}}, {0x9FE0FF, 0.60f, {-10, 190}}, 1.9f},
    {"Jade Nebula", Gas, Ocean, Ocean,
     {0x08261F, 0x14503F, 0x2C2A63}, {0x7DFFB0, 0x3FD9A6, 0x9C8CFF},
     {0x5C806C, 0x2B4C3F, 0x0D1D18},
     {0xFFF6D8, 1.10f, {40, -45}}, {0xC39BFF, 0.50f, {-20, 165}}, 1.7f},
    {"Rust Canyon", Rocky, Desert, Rocky,
     {0x24120E, 0x4E2418, 0x3A1F4C}, {0xFF9A4D, 0xE05A3A, 0xB26BD9},
     {0x806045, 0x4D3225, 0x1D110B},
     {0xFFE0B0, 1.20f, {35, -35}}, {0x7FA0FF, 0.45f, {-15, 155}}, 1.6f},
    {"Violet Tide", Ocean, Gas, Ocean,
     {0x1B0E3F, 0x3B1A7A, 0x10507A}, {0xE07BFF, 0x7B8CFF, 0x4FE0F0},
     {0x695880, 0x3A3258, 0x18112B},
     {0xFFEAD0, 1.10f, {40, -30}}, {0x70E6FF, 0.55f, {-10, 180}}, 1.8f},
    {"Magma Reach", Lava, Lava, Lava,
     {0x1A0A0A, 0x4A1410, 0x2A0F2E}, {0xFFC24D, 0xFF5A1F, 0xE0307A},
     {0x805840, 0x432017, 0x160806},
     {0xFFCF8A, 1.30f, {30, -40}}, {0xFF7AA8, 0.50f, {-20, 170}}, 1.5f},
    {"Sea of Glass", Icy, Ocean, Icy,
     {0x0A2440, 0x14607A, 0x137070}, {0xAFFFF5, 0x6AD8FF, 0xB0A8FF},
     {0x66807C, 0x32555C, 0x10232A},
     {0xFFFFFF, 1.05f, {55, -30}}, {0x8CE8FF, 0.60f, {-10, 200}}, 2.0f},
    {"Amber Drift", Gas, Desert, Desert,
     {0x2A1A08, 0x5A3A12, 0x3A2458}, {0xFFD36B, 0xFF9F43, 0xD38CFF},
     {0x807050, 0x4E3E26, 0x20180B},
     {0xFFE7B5, 1.20f, {35, -25}}, {0x8FB0FF, 0.45f, {-15, 160}}, 1.6f},
    {"Orchid Veil", Gas, Gas, Ocean,
     {0x2A0F33, 0x5E1F5E, 0x2A2A70}, {0xFF7BD5, 0xC35BFF, 0x7FA8FF},
     {0x805C78, 0x4C324C, 0x1D0F22},
     {0xFFE8E0, 1.10f, {40, -35}}, {0x8CC8FF, 0.55f, {-10, 175}}, 1.7f},
    {"Glacier Night", Icy, Rocky, Icy,
     {0x050F24, 0x10284D, 0x1E3F6E}, {0x9FD8FF, 0x5FA8FF, 0xC0F0FF},
     {0x5C6C80, 0x293A4F, 0x0B1422},
     {0xE8F0FF, 1.00f, {50, -40}}, {0xA0FFF0, 0.65f, {-15, 185}}, 1.9f},
    {"Coral Bloom", Ocean, Ocean, Ocean,
     {0x2B0F2A, 0x5A1F3E, 0x0E4A5A}, {0xFF8F7A, 0xFF5E9E, 0x5CE0D0},
     {0x80605C, 0x4C323A, 0x1D0F16},
     {0xFFE8D0, 1.15f, {35, -30}}, {0x6FE8E0, 0.55f, {-10, 165}}, 1.7f},
    {"Cinder Moon", Lava, Rocky, Lava,
     {0x121010, 0x2E1A1A, 0x3A1A12}, {0xFF8A3D, 0xD9441F, 0xFFC266},
     {0x705040, 0x32201A, 0x0E0806},
     {0xFFD0A0, 1.25f, {25, -40}}, {0xFF9A5A, 0.50f, {-25, 160}}, 1.5f},
    {"Mint Horizon", Rocky, Ocean, Ocean,
     {0x0B2A2A, 0x1D5A4E, 0x2E3F7A}, {0xA8FFD0, 0x62E6C8, 0x8FB4FF},
     {0x688074, 0x335148, 0x0F221D},
     {0xFFFBEA, 1.10f, {45, -30}}, {0x9FB8FF, 0.50f, {-15, 170}}, 1.8f},
    {"Saffron Dunes", Desert, Desert, Desert,
     {0x2E1C0A, 0x6A4216, 0x5A2A3A}, {0xFFE08A, 0xFFB14D, 0xFF7A7A},
     {0x807358, 0x554329, 0x24190A},
     {0xFFEAC0, 1.25f, {30, -20}}, {0xA0C0FF, 0.40f, {-15, 150}}, 1.6f},
    {"Indigo Storm", Gas, Gas, Gas,
     {0x0A0A2E, 0x1E1E6A, 0x3A1466}, {0x7A8CFF, 0xB06BFF, 0x5AD6FF},
     {0x545880, 0x29294E, 0x0D0D20},
     {0xE0E4FF, 1.10f, {40, -35}}, {0xE080FF, 0.60f, {-10, 190}}, 1.8f},
    {"Aurora Gate", Icy, Gas, Icy,
     {0x061A22, 0x0E3A3A, 0x2A1656}, {0x6BFF9E, 0x3AF0E0, 0xD070FF},
     {0x54806C, 0x20433E, 0x0A1819},
     {0xF0FFF4, 1.05f, {50, -35}}, {0xD08CFF, 0.65f, {-15, 175}}, 1.8f},
    {"Crimson Verge", Lava, Desert, Lava,
     {0x240812, 0x55102A, 0x2A0E44}, {0xFF5A6B, 0xFF2E63, 0xFFB05A},
     {0x804D55, 0x431725, 0x19060A},
     {0xFFD2B0, 1.25f, {30, -30}}, {0xB070FF, 0.55f, {-15, 160}}, 1.5f},
    {"Peacock Deep", Ocean, Gas, Ocean,
     {0x041E2E, 0x0A4A5A, 0x1A2A6A}, {0x3AF0D0, 0x2AA8FF, 0x7F6BFF},
     {0x487880, 0x19434C, 0x07161C},
     {0xFFF4E0, 1.10f, {40, -40}}, {0x8C7BFF, 0.55f, {-10, 170}}, 1.8f},
    {"Rose Quartz", Rocky, Icy, Rocky,
     {0x2A1426, 0x5E2E52, 0x5A3A78}, {0xFFC0D8, 0xFF8FC0, 0xC8B0FF},
     {0x806C75, 0x553A4C, 0x20121D},
     {0xFFF0F0, 1.10f, {45, -25}}, {0xB8C8FF, 0.50f, {-15, 185}}, 1.8f},
    {"Basalt Shore", Rocky, Ocean, Rocky,
     {0x101418, 0x1E2A34, 0x143A4A}, {0x8FD0E0, 0x5AA0B8, 0xFFB070},
     {0x58646C, 0x293238, 0x0B0E11},
     {0xFFE6C8, 1.15f, {35, -35}}, {0x70D0E8, 0.50f, {-15, 165}}, 1.7f},
    {"Golden Hour", Desert, Gas, Desert,
     {0x2E160A, 0x6A3012, 0x3A1A4A}, {0xFFD060, 0xFF8A3D, 0xFF5E8A},
     {0x806C50, 0x553A23, 0x221106},
     {0xFFD89A, 1.35f, {20, -30}}, {0xA090FF, 0.40f, {-15, 155}}, 1.6f},
    {"Cobalt Abyss", Ocean, Icy, Ocean,
     {0x020A22, 0x08204E, 0x0A3A6A}, {0x3A8CFF, 0x2AD0FF, 0x9AE8FF},
     {0x455880, 0x172946, 0x040A18},
     {0xE8F0FF, 1.05f, {50, -40}}, {0x40E0FF, 0.65f, {-10, 190}}, 1.9f},
    {"Plum Orchard", Gas, Rocky, Rocky,
     {0x1E0A22, 0x461848, 0x1E3A4A}, {0xD96BFF, 0xFF7AA0, 0x7AD0C8},
     {0x705878, 0x3A293E, 0x150B19},
     {0xFFE8D8, 1.10f, {40, -35}}, {0x80E0D0, 0.50f, {-15, 170}}, 1.7f},
    {"Sulphur Vents", Lava, Desert, Lava,
     {0x1A1A06, 0x3E3A0E, 0x3A1A0A}, {0xE8FF5A, 0xFFD23A, 0xFF7A2A},
     {0x787850, 0x3A3A1A, 0x121104},
     {0xFFF2B0, 1.20f, {30, -35}}, {0xFF8A50, 0.50f, {-20, 160}}, 1.5f},
    {"Polar Lights", Icy, Icy, Icy,
     {0x04121E, 0x0A2E3A, 0x1A1446}, {0x5AFFB8, 0x5AC8FF, 0xFF7AD8},
     {0x588074, 0x203A3A, 0x060F15},
     {0xF0FFFA, 1.00f, {55, -30}}, {0xFF90E0, 0.60f, {-15, 190}}, 1.9f},
    {"Terracotta", Rocky, Desert, Desert,
     {0x2A120C, 0x5A2A1A, 0x2A3A5A}, {0xFF9E6B, 0xE0704A, 0x70B0FF},
     {0x806050, 0x4C3228, 0x1D0E08},
     {0xFFE0C0, 1.20f, {35, -30}}, {0x8AC0FF, 0.50f, {-15, 160}}, 1.6f},
    {"Ultraviolet", Gas, Lava, Gas,
     {0x12042A, 0x34105E, 0x4A0A5A}, {0xB04DFF, 0xFF3AD8, 0x5A7AFF},
     {0x644880, 0x2C1A43, 0x0E041D},
     {0xF0E0FF, 1.10f, {40, -30}}, {0xFF60E0, 0.65f, {-10, 175}}, 1.7f},
    {"Lagoon Moon", Ocean, Ocean, Ocean,
     {0x06262A, 0x0E5450, 0x0A3A5E}, {0x7AFFE0, 0x40E0B0, 0xFFD080},
     {0x5C8078, 0x224C46, 0x081B1B},
     {0xFFF0D0, 1.10f, {40, -35}}, {0xFFD8A0, 0.45f, {-15, 165}}, 1.8f},
    {"Ash Wastes", Rocky, Lava, Rocky,
     {0x161414, 0x2E2624, 0x3A2A2E}, {0xD0B8A8, 0xFF8A5A, 0xB8A0C8},
     {0x6C6662, 0x322D2C, 0x0F0D0D},
     {0xFFE8D8, 1.15f, {35, -35}}, {0xC0B0D8, 0.50f, {-15, 170}}, 1.6f},
    {"Sapphire Spire", Icy, Gas, Icy,
     {0x061030, 0x142C6E, 0x2A1A6A}, {0x5A9AFF, 0x8A7AFF, 0xC8E8FF},
     {0x546080, 0x20294C, 0x070D22},
     {0xF0F4FF, 1.10f, {45, -40}}, {0xB0A0FF, 0.60f, {-15, 180}}, 1.8f},
    {"Tangerine Sky", Gas, Desert, Desert,
     {0x301006, 0x6A2A0A, 0x5A1440}, {0xFFB03A, 0xFF7A1A, 0xFF5AA8},
     {0x806850, 0x55321A, 0x220B04},
     {0xFFE0A8, 1.30f, {25, -25}}, {0xB090FF, 0.45f, {-15, 155}}, 1.6f},
    {"Moss Garden", Rocky, Ocean, Ocean,
     {0x0E200E, 0x1E4A22, 0x1A3A4A}, {0xB0FF7A, 0x6AE08A, 0x6AD0E0},
     {0x68805C, 0x324C2C, 0x0E190E},
     {0xFFF4D8, 1.10f, {40, -35}}, {0x80D8FF, 0.50f, {-15, 170}}, 1.7f},
    {"Obsidian Flare", Lava, Lava, Lava,
     {0x0A0608, 0x2A0A12, 0x4A0A0A}, {0xFF3A2A, 0xFF8A1A, 0xFFE05A},
     {0x804838, 0x321212, 0x0A0404},
     {0xFFC070, 1.35f, {25, -40}}, {0xFF4A6A, 0.55f, {-20, 165}}, 1.4f},
    {"Cirrus Veil", Icy, Ocean, Icy,
     {0x18243E, 0x3A4E7A, 0x4A5A8A}, {0xFFFFFF, 0xD0E0FF, 0xFFD8E8},
     {0x747880, 0x4C5565, 0x1D2230},
     {0xFFFFF4, 1.05f, {50, -30}}, {0xFFD0E8, 0.55f, {-10, 185}}, 2.0f},
    {"Wine Dark Sea", Ocean, Gas, Ocean,
     {0x1E0612, 0x400E2A, 0x0E2A4A}, {0xFF5A8A, 0xC04AFF, 0x4AB0FF},
     {0x805060, 0x3A1729, 0x15060D},
     {0xFFE0D0, 1.15f, {35, -35}}, {0x60C0FF, 0.55f, {-15, 170}}, 1.6f},
    {"Citrine Rings", Gas, Gas, Gas,
     {0x1E1A06, 0x4A3E0E, 0x1A2E4A}, {0xFFE65A, 0xE0FF6A, 0x8AE0FF},
     {0x807850, 0x433E20, 0x151206},
     {0xFFF4C0, 1.20f, {35, -30}}, {0x80D8FF, 0.50f, {-15, 165}}, 1.6f},
    {"Twilight Bay", Ocean, Rocky, Ocean,
     {0x141030, 0x3A2A5E, 0x6A2E4A}, {0xFFB07A, 0xFF7AA0, 0x9A8AFF},
     {0x6C6080, 0x43354F, 0x120E22},
     {0xFFE0C0, 1.15f, {25, -30}}, {0x8AA0FF, 0.50f, {-15, 160}}, 1.7f},
    {"Nova Remnant", Lava, Gas, Lava,
     {0x10061E, 0x3A0E3A, 0x0A2A4A}, {0xFF6AD0, 0xFFB04A, 0x4AE0FF},
     {0x805070, 0x3A1A3A, 0x0E0615},
     {0xFFE8C8, 1.25f, {35, -35}}, {0x4AE0FF, 0.60f, {-15, 175}}, 1.6f},
    {"Silver Frost", Icy, Icy, Icy,
     {0x141A22, 0x2E3A48, 0x3E4A5E}, {0xE8F4FF, 0xB8C8E0, 0xA8E0FF},
     {0x787C80, 0x4C525C, 0x14181D},
     {0xFFFFFF, 1.10f, {50, -35}}, {0xC8E8FF, 0.60f, {-10, 190}}, 1.9f},
    {"Ochre Mesa", Desert, Rocky, Desert,
     {0x26180A, 0x5A3A14, 0x2A2A4A}, {0xFFC86A, 0xD8904A, 0xA0A0FF},
     {0x806E50, 0x4C3A23, 0x1D1407},
     {0xFFE4B0, 1.25f, {30, -30}}, {0xA0B0FF, 0.45f, {-15, 155}}, 1.6f},
    {"Emerald Depths", Ocean, Ocean, Ocean,
     {0x021E14, 0x06402E, 0x0A2A4A}, {0x3AFF9A, 0x1AD0A0, 0x3AA0FF},
     {0x488068, 0x174332, 0x04120D},
     {0xF0FFE8, 1.10f, {40, -40}}, {0x5AB0FF, 0.60f, {-15, 175}}, 1.8f},
    {"Scarlet Giant", Gas, Lava, Lava,
     {0x2A0606, 0x5E0E0E, 0x3A0A2E}, {0xFF6A4A, 0xFF3A3A, 0xFFB06A},
     {0x805048, 0x431717, 0x1D0606},
     {0xFFC8A0, 1.35f, {20, -35}}, {0xFF70B0, 0.50f, {-20, 165}}, 1.5f},
    {"Starlit Marsh", Rocky, Ocean, Ocean,
     {0x0A1A1E, 0x1A3A34, 0x2A2A4E}, {0xA0FFC0, 0xD0FF8A, 0xB0A0FF},
     {0x648070, 0x29433A, 0x0A1515},
     {0xFFF8E0, 1.10f, {45, -30}}, {0xB8A8FF, 0.50f, {-15, 170}}, 1.8f},
    {"Electric Rift", Gas, Icy, Gas,
     {0x04061E, 0x0A1A5A, 0x2A066A}, {0x3AE8FF, 0x5A6AFF, 0xFF3AF0},
     {0x486C80, 0x17204C, 0x030615},
     {0xE8F8FF, 1.15f, {40, -35}}, {0xFF50F0, 0.70f, {-10, 185}}, 1.7f},
    {"Dusky Rose Desert", Desert, Desert, Desert,
     {0x2A1418, 0x5A2E36, 0x3A2E5A}, {0xFFB8A0, 0xFF8A9A, 0xC0A8FF},
     {0x806864, 0x4C3538, 0x1D0E11},
     {0xFFE8D0, 1.20f, {30, -25}}, {0xB0B8FF, 0.45f, {-15, 160}}, 1.6f},
    {"Eclipse Corona", Lava, Rocky, Lava,
     {0x050508, 0x1A1220, 0x3A2A0A}, {0xFFE6A0, 0xFFB040, 0xFF6A3A},
     {0x746C58, 0x29231E, 0x070604},
     {0xFFF0C8, 1.30f, {30, -30}}, {0xFFC060, 0.65f, {-15, 175}}, 1.4f},
    {"Galaxy's Edge", Gas, Icy, Ocean,
     {0x0A0A24, 0x2A0E4A, 0x0A3A4A}, {0xFF7AE0, 0x7A8AFF, 0x5AFFD8},
     {0x685C80, 0x292043, 0x080719},
     {0xFFF4E8, 1.20f, {40, -35}}, {0x5AFFD8, 0.65f, {-10, 180}}, 1.8f},
};
// clang-format on

glm::vec4 Color(std::uint32_t rgb) {
    // Each channel is shifted down to the lowest byte, masked and scaled to 0..1. 0xFF9E6B gives
    // 255, 158 and 107, so about (1.0, 0.62, 0.42). Bits above the lower 24 are ignored and alpha
    // is 1. The values are passed on as written, with no colour space conversion.
    return glm::vec4(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
}

// Taking the array by reference keeps its length in the type, so a list with any other number of
// colours does not compile.
vx::Gradient ThreeStops(const std::uint32_t (&c)[3], float alphaLow, float alphaHigh) {
    // Colour and alpha are separate key lists. Converting to vec3 drops the alpha of 1 that Color
    // adds, so the opacity comes from the two arguments alone.
    return vx::Gradient({{glm::vec3(Color(c[0])), 0.0f},
                         {glm::vec3(Color(c[1])), 0.5f},
                         {glm::vec3(Color(c[2])), 1.0f}},
                        {{alphaLow, 0.0f}, {alphaHigh, 1.0f}});
}

// The factory keeps a string_view, which does not own its characters, so the name must outlive
// each copy of the factory. The names passed in here are string literals, which last for the whole
// run; a temporary std::string would leave it dangling.
vx::Prefab ResourceModel(std::string_view name) {
    // Nothing is instantiated until the factory is called, so building the whole catalogue does
    // not create a single home planet.
    return [name](vx::Transform* parent) { return vx::Resources::Instantiate(name, parent); };
}

}  // namespace

// Each name must match a model registered under exactly that text, since it is looked up only when
// the model is instantiated.
std::string_view OriginPlanetResource(PlanetFamily family) {
    // There is no default branch, which lets the compiler warn when a family is added to the enum
    // without a name here.
    switch (family) {
        case Rocky:
            return "OriginPlanet.Rocky";
        case Icy:
            return "OriginPlanet.Icy";
        case Lava:
            return "OriginPlanet.Lava";
        case Gas:
            return "OriginPlanet.Gas";
        case Ocean:
            return "OriginPlanet.Ocean";
        case Desert:
            return "OriginPlanet.Desert";
        // The count is not a real family. It is listed so that the switch covers the whole enum,
        // and it drops through to the fallback below.
        case PlanetFamilyCount:
            break;
    }
    // Reached for the count or for a number outside the enum, so the caller still gets a usable
    // name instead of an empty one.
    return "OriginPlanet.Ocean";
}

// Returns a fresh vector that the caller owns. A caller that hands out pointers to themes has to
// keep its own copy alive, as the catalogue lookup does with a static.
std::vector<SolarSystemTheme> SolarSystemThemes() {
    std::vector<SolarSystemTheme> themes;
    int index = 0;
    // The row order decides which system wears which theme. Teal Shallows is the third row, so it
    // gets index 2 and goes to the third system discovered. Inserting a row in the middle moves
    // each later theme on by one, which would change the look of systems already found; the
    // catalogue check also expects exactly 50 entries.
    for (const Sky& sky : kSkies) {
        SolarSystemTheme t;
        t.Name = sky.name;
        t.Index = index;
        // The same number as the theme's index, because MakeSkies produces one sky per row in the
        // same order. Reordering or filtering only one of the two lists would pair themes with the
        // wrong skies.
        t.BackgroundIndex = index;
        // An implicit conversion from the enum to its number; the library's list at that position
        // has to hold this family's models.
        t.PlanetListIndex = sky.planets;
        t.DecorationPlanetListIndex = sky.decoration;
        // Stores the factory, not a model, so each use can build its own copy under the parent it
        // passes.
        t.OriginPlanet = ResourceModel(OriginPlanetResource(sky.origin));
        // Moved because the theme is not used again in this pass; this avoids copying its name and
        // factory.
        themes.push_back(std::move(t));
        ++index;
    }
    return themes;
}

namespace {

// Makes one ThemeParameters per row and skips none, so the sky at position i belongs to the theme
// whose BackgroundIndex is i.
std::vector<ThemeParameters> MakeSkies() {
    std::vector<ThemeParameters> skies;
    for (const Sky& sky : kSkies) {
        ThemeParameters p;
        p.Name = sky.name;
        // Both alphas are 1 because the background is the backmost layer and has to stay opaque
        // from bottom to top.
        p.BGGradient = ThreeStops(sky.background, 1.0f, 1.0f);
        // The fainter alpha goes last, so the glow weakens from 0.7 at the bottom to 0.55 at the
        // top.
        p.GlowGradient = ThreeStops(sky.glow, kGlowAlphaLow, kGlowAlphaHigh);
        p.FogColorMultiplier = sky.fog;
        p.SkyColor = Color(sky.ambient[0]);
        p.EquatorColor = Color(sky.ambient[1]);
        p.GroundColor = Color(sky.ambient[2]);
        p.PLightColor = Color(sky.key.color);
        p.PLightIntensity = sky.key.intensity;
        // Still the two angles in degrees, tilt first and turn second; despite the name this is
        // not a direction vector and must not be normalised.
        p.PLightDirection = glm::vec2(sky.key.euler[0], sky.key.euler[1]);
        p.SLightColor = Color(sky.rim.color);
        p.SLightIntensity = sky.rim.intensity;
        // Same layout as the key light's angles: for Home Dawn this is (-15, 160).
        p.SLightDirection = glm::vec2(sky.rim.euler[0], sky.rim.euler[1]);
        skies.push_back(std::move(p));
    }
    return skies;
}

}  // namespace

const std::vector<ThemeParameters>& Skies() {
    // Built on the first call, which C++ guarantees happens once even with several threads, and
    // kept until the program ends, so callers may hold on to the reference. The table is constexpr
    // and therefore ready even if this is first called while other static objects are being set
    // up.
    static const std::vector<ThemeParameters> skies = MakeSkies();
    return skies;
}

}  // namespace ThemeData
