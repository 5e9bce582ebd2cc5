#include "base/rendersettings.h"

#include <random>

namespace {

std::mt19937 &BlinkGenerator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

} // namespace

TRenderSettings &RenderSettings()
{
    static TRenderSettings settings;
    return settings;
}

void SeedBlinkColors(quint32 seed)
{
    BlinkGenerator().seed(seed);
}

TColor NextBlinkColor()
{
    // The generator's raw output, not a distribution object: its results are
    // the same with every standard library, so a seeded test can predict them.
    std::mt19937 &g = BlinkGenerator();
    const TColor red = g() >> 24;
    const TColor green = g() >> 24;
    const TColor blue = g() >> 24;
    return red | (green << 8) | (blue << 16);
}
