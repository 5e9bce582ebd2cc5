/* How far this machine's caches reach: a pointer chase through a random
 * cycle of cache lines in blocks of 256 KiB to 64 MiB (the time of one
 * dependent load each), and the same lines read independently (what
 * memory-level parallelism gives back). The large-card benchmarks compare a
 * 1,000-item card, whose playback state stays in the cache from one tick to
 * the next, with a 10,000-item one, whose state may not: where the chase
 * time jumps tells which. Plain C, built by hand:
 *
 *     cc -O2 bench/memlatency.c -o memlatency && ./memlatency
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(void)
{
    const size_t sizes[] = {256u << 10, 512u << 10, 1u << 20, 2u << 20, 4u << 20,
                            8u << 20,   16u << 20,  32u << 20, 64u << 20};
    uint64_t seed = 1;
    for (size_t s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        const size_t lines = sizes[s] / 64;
        uint64_t *block = aligned_alloc(64, lines * 64);
        size_t *order = malloc(lines * sizeof *order);
        if (!block || !order)
            return 1;
        for (size_t i = 0; i < lines; ++i)
            order[i] = i;
        for (size_t i = lines - 1; i > 0; --i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            const size_t j = (size_t)(seed >> 33) % (i + 1);
            const size_t t = order[i];
            order[i] = order[j];
            order[j] = t;
        }
        for (size_t i = 0; i < lines; ++i)
            block[order[i] * 8] = (uint64_t)(order[(i + 1) % lines] * 8);
        const long steps = 20000000;
        size_t p = 0;
        double start = Now();
        for (long k = 0; k < steps; ++k)
            p = (size_t)block[p];
        const double chase = (Now() - start) / (double)steps * 1e9;
        uint64_t sum = p;
        start = Now();
        for (int round = 0; round < 8; ++round)
            for (size_t i = 0; i < lines; ++i)
                sum += block[order[i] * 8 + 1];
        const double independent = (Now() - start) / (8.0 * (double)lines) * 1e9;
        printf("%6zu KiB: chase %6.1f ns a line, independent %5.2f ns a line%s\n", sizes[s] >> 10, chase,
               independent, sum == 1 ? " " : "");
        free(block);
        free(order);
    }
    return 0;
}
