#pragma once

#include "engine/Profiles.h"
#include "render3d/Scene.h"

#include <array>
#include <cstdint>

// The mosquito's fixed data: its palette, one pose per insect profile and the two collar
// rings between hood and face.
namespace ombrix
{
namespace palette
{
constexpr std::uint32_t shell = 0xff273853;  // lower legs, inner collar, body of row 0
constexpr std::uint32_t navy = 0xff111c38;   // hood, outer collar
constexpr std::uint32_t fold = 0xff2d4775;   // collar folds
constexpr std::uint32_t band = 0xff101622;   // face markings, outlines, stripes, dark rings
constexpr std::uint32_t lime = 0xffc3db42;   // outer collar edge, stalks
constexpr std::uint32_t cream = 0xfff4ebd8;  // face plate, lids, glints, discs, light rings
constexpr std::uint32_t eye = 0xffd48761;    // eyes of row 0
constexpr std::uint32_t pupil = 0xff212025;  // pupils
constexpr std::uint32_t wing = 0xc8dce8d6;   // wings of row 0, translucent
constexpr std::uint32_t vein = 0xaa7c9475;   // wing veins, translucent
constexpr std::uint32_t tongue = 0xff9f6554; // mouth
constexpr std::uint32_t shadow = 0x44303921; // ground shadow on the backdrop
} // namespace palette

struct Pose
{
    float abdomenX, abdomenY, abdomenZ; // radii: across, along the axis, in depth
    float wingLength;                   // length factor
    float wingWidth;                    // half-width
    float wingAngle;                    // raise, radians; negative lowers the wings
    float wingRate;                     // beat, radians per unit of phase (whole numbers)
    float legLength;                    // length factor
    float legGrowth;                    // extra thickness and spread of middle and rear legs
    float antenna;                      // length; 0 means none
    float sway;                         // turn, bob and leg swing
    std::uint32_t bodyColour, wingColour, legColour, eyeColour;
};

constexpr int numPoses = numInsects;

// Indexed like the insect profiles of the voice.
constexpr std::array<Pose, numPoses> poses{{
    // clang-format off
    {0.4f,  0.45f, 0.33f, 1.0f,  0.24f, 0.47f,  20, 1.0f,  0.0f,  0.0f,  0.0f,  palette::shell, palette::wing, palette::band, palette::eye}, // common mosquito
    {0.31f, 0.54f, 0.3f,  1.05f, 0.16f, 0.66f,  29, 1.27f, 0.12f, 0.23f, 0.04f, 0xff222735, 0xc9cad9ee, 0xffe3ddd0, 0xffed8065}, // tiger mosquito
    {0.6f,  0.47f, 0.43f, 0.94f, 0.36f, 0.22f,  26, 0.7f,  0.0f,  0.12f, 0.08f, 0xff4a4d50, 0xd3d5e2e0, 0xff303843, 0xffbc473c}, // housefly
    {0.66f, 0.52f, 0.51f, 1.1f,  0.31f, 0.31f,  18, 0.76f, 0.08f, 0.17f, 0.12f, 0xff237995, 0xd390b8c9, 0xff28506b, 0xffd68e55}, // bluebottle fly
    {0.61f, 0.56f, 0.52f, 0.96f, 0.29f, 0.55f,  33, 0.84f, 0.15f, 0.4f,  0.13f, 0xffdc9b3f, 0xc9f2e3aa, 0xff60462c, 0xffecb35d}, // honey bee
    {0.76f, 0.61f, 0.6f,  0.9f,  0.37f, 0.7f,   16, 0.71f, 0.1f,  0.34f, 0.22f, 0xffddae45, 0xc5f2e1b8, 0xff74542d, 0xffe3ac78}, // bumblebee
    {0.46f, 0.61f, 0.43f, 1.19f, 0.18f, 0.21f,  27, 1.16f, 0.27f, 0.51f, 0.08f, 0xffeeb941, 0xb5e7d5ab, 0xffb77b38, 0xffe3a047}, // wasp
    {0.65f, 0.66f, 0.5f,  1.25f, 0.27f, 0.37f,  13, 0.97f, 0.24f, 0.55f, 0.18f, 0xffba633a, 0xcfdeb98d, 0xff873d29, 0xffdb653a}, // hornet
    {0.49f, 0.48f, 0.38f, 1.21f, 0.24f, 0.08f,  38, 0.68f, 0.0f,  0.21f, 0.11f, 0xffdfb650, 0xbbe1ebd6, 0xff93814e, 0xffe49549}, // hoverfly
    {0.74f, 0.46f, 0.58f, 1.14f, 0.39f, 0.16f,  11, 0.82f, 0.2f,  0.09f, 0.14f, 0xff82604a, 0xd3c5bda4, 0xff624b45, 0xff76b194}, // horsefly
    {0.53f, 0.53f, 0.4f,  0.83f, 0.19f, -0.39f, 10, 0.8f,  0.65f, 0.78f, 0.17f, 0xff6e5847, 0xdc8e7253, 0xff816b55, 0xffcaa677}, // cricket
    {0.66f, 0.62f, 0.51f, 1.29f, 0.22f, -0.24f, 16, 0.86f, 0.22f, 0.31f, 0.16f, 0xff63816a, 0xbdd2ead2, 0xff4d674a, 0xffca6650}, // cicada
    {0.51f, 0.61f, 0.44f, 0.89f, 0.24f, -0.57f, 7,  0.84f, 0.91f, 0.46f, 0.27f, 0xff639352, 0xe28aa86a, 0xff527940, 0xffd4a35b}, // grasshopper
    {0.53f, 0.56f, 0.45f, 1.14f, 0.41f, -0.37f, 12, 1.11f, 0.68f, 0.87f, 0.19f, 0xff739f4f, 0xecabc56d, 0xff638843, 0xffc4a96c}, // katydid
    {0.75f, 0.61f, 0.59f, 0.76f, 0.2f,  -0.28f, 6,  0.69f, 0.36f, 0.38f, 0.13f, 0xff976f52, 0xe395805e, 0xffb08a60, 0xffbf8157}, // mole cricket
    {0.76f, 0.62f, 0.62f, 0.86f, 0.4f,  -0.29f, 8,  0.77f, 0.21f, 0.5f,  0.21f, 0xff905537, 0xf49e6448, 0xff754934, 0xffc7976e}, // cockchafer beetle
    // clang-format on
}};
// A missing row would be zero-filled silently; every real pose beats its wings.
static_assert(poses.back().wingRate > 0.0f, "one pose per insect profile");

constexpr int collarPoints = 16;

// Both rings run clockwise as seen from the viewer, from the top point. The outer one is
// the hood's front rim, the inner one the face plate's rim.
constexpr std::array<Vec, collarPoints> outerCollar{{
    {0.18f, 1.49f, 0.22f},
    {0.53f, 1.3f, 0.26f},
    {0.84f, 1.0f, 0.3f},
    {1.06f, 0.64f, 0.32f},
    {1.1f, 0.26f, 0.33f},
    {0.98f, -0.11f, 0.32f},
    {1.04f, -0.44f, 0.23f},
    {0.7f, -0.67f, 0.18f},
    {0.18f, -0.75f, 0.19f},
    {-0.34f, -0.67f, 0.18f},
    {-0.68f, -0.44f, 0.23f},
    {-0.62f, -0.11f, 0.32f},
    {-0.74f, 0.26f, 0.33f},
    {-0.7f, 0.64f, 0.32f},
    {-0.48f, 1.0f, 0.3f},
    {-0.17f, 1.3f, 0.26f},
}};
constexpr std::array<Vec, collarPoints> innerCollar{{
    {0.18f, 1.05f, 0.58f},
    {0.44f, 1.0f, 0.61f},
    {0.61f, 0.84f, 0.68f},
    {0.73f, 0.6f, 0.72f},
    {0.77f, 0.29f, 0.73f},
    {0.68f, 0.04f, 0.73f},
    {0.53f, -0.17f, 0.72f},
    {0.39f, -0.31f, 0.66f},
    {0.18f, -0.4f, 0.64f},
    {-0.03f, -0.31f, 0.66f},
    {-0.17f, -0.17f, 0.72f},
    {-0.32f, 0.04f, 0.73f},
    {-0.41f, 0.29f, 0.73f},
    {-0.37f, 0.6f, 0.72f},
    {-0.25f, 0.84f, 0.68f},
    {-0.08f, 1.0f, 0.61f},
}};
} // namespace ombrix
