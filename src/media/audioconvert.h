#pragma once
// The conversion chain from a read WAV sound to the applet's format: mix to
// mono, resample by keeping or dropping whole samples, G.711 µ-law coding.
#include "media/wavefile.h"

// Two channels become one: each sample is floor((left + right) / 2).
bool MixToMono(TAudio &audio);
// Changes the rate to newRate by keeping or dropping whole samples (no
// interpolation); a lower source rate keeps every sample once.
bool ResampleTo(TAudio &audio, int newRate);
// Codes every sample from "PCM" to target "Mu-Law"; any other change of
// encoding is refused with "Unimplemented Encoding Change.".
bool EncodeMuLaw(TAudio &audio, const QString &target);

// The µ-law code byte of one sample on the 16-bit scale (a code of 0 is
// written as 2).
uint8_t MuLawCode(int32_t value);
