#pragma once

#include <array>

namespace ombrix
{

// The whole character of an insect: everything else in the voice is shared.
struct Profile
{
    double wingRatio;     // wing buzz frequency as a multiple of the played pitch
    double harmonicDecay; // harmonic h of the buzz has amplitude harmonicDecay^(h-1) / h
    double noiseAmount;   // white noise in the source
    double pulseRate;     // chirp rate in Hz before the pitch-dependent part; 0: no chirps
    double pulseDuty;     // loud fraction of each chirp cycle
    double drive;         // saturation: the tanh input is scaled by 1 + 2 * drive
};

inline constexpr int numInsects = 16;

// English names, in index order; the editor shows the chosen language's from its catalogue.
inline constexpr std::array<const char*, numInsects> insectNames{
    "Common mosquito", "Tiger mosquito", "Housefly",     "Bluebottle fly",
    "Honey bee",       "Bumblebee",      "Wasp",         "Hornet",
    "Hoverfly",        "Horsefly",       "Cricket",      "Cicada",
    "Grasshopper",     "Katydid",        "Mole cricket", "Cockchafer beetle"};

// Rows 0-9 fly and buzz continuously; rows 10-15 sing in chirps.
inline constexpr std::array<Profile, numInsects> profiles{{
    {1.0, 0.8, 0.04, 0.0, 0.5, 0.15},    // common mosquito
    {1.17, 0.65, 0.07, 0.0, 0.5, 0.21},  // tiger mosquito
    {0.67, 0.9, 0.14, 0.0, 0.5, 0.35},   // housefly
    {0.52, 0.78, 0.2, 0.0, 0.5, 0.45},   // bluebottle fly
    {0.46, 0.65, 0.08, 0.0, 0.5, 0.18},  // honey bee
    {0.33, 0.88, 0.12, 0.0, 0.5, 0.31},  // bumblebee
    {0.73, 0.55, 0.1, 0.0, 0.5, 0.27},   // wasp
    {0.38, 0.7, 0.16, 0.0, 0.5, 0.39},   // hornet
    {0.9, 0.42, 0.07, 0.0, 0.5, 0.19},   // hoverfly
    {0.57, 0.6, 0.28, 0.0, 0.5, 0.52},   // horsefly
    {5.8, 0.12, 0.04, 34.0, 0.32, 0.12}, // cricket
    {4.7, 0.24, 0.45, 72.0, 0.7, 0.4},   // cicada
    {3.6, 0.18, 0.55, 18.0, 0.25, 0.48}, // grasshopper
    {6.7, 0.08, 0.36, 9.0, 0.2, 0.36},   // katydid
    {3.2, 0.3, 0.08, 48.0, 0.55, 0.22},  // mole cricket
    {0.28, 0.8, 0.32, 12.0, 0.72, 0.6},  // cockchafer beetle
}};

} // namespace ombrix
