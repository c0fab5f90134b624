// The portable kernel, one receiver against every attractor exactly as the
// rule reads, and the table of kernels with their names.
#include "physics/gravity_kernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "physics/fma_assumptions.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace physics {

namespace {

bool pullOne(const AttractorView& at, double xi, double yi, double zi, double radi, double cs,
             double exponent, double& outX, double& outY, double& outZ, char* mayTouch) {
    double sx = 0, sy = 0, sz = 0;
    bool pulled = false;
    const bool square = exponent == 2.0;
    for (int j = 0; j < at.count; ++j) {
        const double dx = at.x[j] - xi;
        const double dy = at.y[j] - yi;
        const double dz = at.z[j] - zi;
        const double d2 = dx * dx + dy * dy + dz * dz;
        const double r = std::sqrt(d2);
        const double contact = (radi + at.rad[j]) * cs;
        if (d2 != 0 && d2 <= at.near2[j]) mayTouch[at.row[j]] = 1;
        if (r != 0 && r > 100 * contact) {
            // r^2 is the exact square; pow (not correctly rounded) only for other exponents.
            const double a = at.num[j] / (square ? r * r : std::pow(r, exponent));
            sx += (dx / r) * a;
            sy += (dy / r) * a;
            sz += (dz / r) * a;
            pulled = true;
        }
    }
    outX = sx;
    outY = sy;
    outZ = sz;
    return pulled;
}

struct Entry {
    Kernel kernel;
    const char* name;
    PullFn pull;
    bool fma;  ///< runs FMA sequences, which hold only where their assumptions do
};

// The wide kernels exist only where their instructions do.
#if defined(__x86_64__)
#define TAVLEN_WIDE(pull) pull
#else
#define TAVLEN_WIDE(pull) nullptr
#endif
constexpr Entry kEntries[] = {
    {Kernel::Portable, "portable", pullPortable, false},
    {Kernel::Avx512, "avx512", TAVLEN_WIDE(pullAvx512), false},
    {Kernel::Avx512Markstein, "avx512-markstein", TAVLEN_WIDE(pullAvx512Markstein), true},
    {Kernel::Avx512Fma, "avx512-fma", TAVLEN_WIDE(pullAvx512Fma), true},
    {Kernel::Avx512Hybrid, "avx512-hybrid", TAVLEN_WIDE(pullAvx512Hybrid), true},
    {Kernel::Avx512Split, "avx512-split", TAVLEN_WIDE(pullAvx512Split), true},
    {Kernel::Avx512Balance, "avx512-balance", TAVLEN_WIDE(pullAvx512Balance), true},
    {Kernel::Avx2, "avx2", TAVLEN_WIDE(pullAvx2), false},
    {Kernel::Avx2Fma, "avx2-fma", TAVLEN_WIDE(pullAvx2Fma), true},
};
#undef TAVLEN_WIDE

const Entry& entry(Kernel k) {
    for (const Entry& e : kEntries)
        if (e.kernel == k) return e;
    return kEntries[0];
}

}  // namespace

bool pullPortable(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                  char* mayTouch) {
    bool pulled = false;
    if (end > rv.count) end = rv.count;
    for (int k = begin; k < end; ++k) {
        pulled |= pullOne(at, rv.x[k], rv.y[k], rv.z[k], rv.rad[k], rv.contactScale, rv.exponent,
                          rv.outX[k], rv.outY[k], rv.outZ[k], mayTouch);
    }
    return pulled;
}

namespace {

// The smallest nonzero and the largest magnitude among doubles, as their bit
// patterns without the sign (which order as the magnitudes do, with
// infinities and NaNs above every finite value); branch-free, as it runs on
// every pass.
struct MagnitudeRange {
    std::uint64_t leastLessOne = ~std::uint64_t{0};  // a zero wraps to the top
    std::uint64_t most = 0;
    void add(double v) {
        const std::uint64_t key = std::bit_cast<std::uint64_t>(v) << 1;
        leastLessOne = std::min(leastLessOne, key - 1);
        most = std::max(most, key);
    }
    bool within(double low, double high) const {
        const auto key = [](double x) { return std::bit_cast<std::uint64_t>(x) << 1; };
        return (leastLessOne == ~std::uint64_t{0} || leastLessOne + 1 >= key(low)) &&
               most <= key(high);
    }
};

}  // namespace

// Coordinates of 0 or of magnitude in [2^-448, 2^198] are multiples of
// 2^-500, so a position difference is 0 or at least 2^-500 (rounding keeps a
// multiple of 2^-500 that large at least that large) and at most 2^199, and a
// distance r is below sqrt(3) 2^199 < 2^200. The kernels themselves keep
// distances below 2^-200 away from the sequences; above it r and RN(r r) lie in
// [2^-400, 2^400], the divisors' domain, and the position differences and the
// numerators in the numerators' domain (fma_division.h). Radii and a contact
// scale that are not negative make every reach at least 0, so r > reach
// alone says that r is not 0.
namespace {

#if defined(__x86_64__)
// The MagnitudeRange of n values and whether none of `nonNegative` is negative
// or NaN (either may be null), eight lanes at a time; the tail is loaded as
// zeros, which change neither.
struct WideRange {
    __m512i leastLessOne;
    __m512i most;
    __mmask8 negative;
};

__attribute__((target("avx512f"))) WideRange emptyWide() {
    return {_mm512_set1_epi64(-1), _mm512_setzero_si512(), 0};
}

__attribute__((target("avx512f"))) void addWide(WideRange& r, const double* v, int n) {
    const __m512i one = _mm512_set1_epi64(1);
    for (int k = 0; k < n; k += 8) {
        const __mmask8 m = static_cast<__mmask8>(n - k >= 8 ? 0xFF : (1u << (n - k)) - 1);
        // The zero-masked forms: GCC 12's plain ones warn about their undefined source.
        const __m512i key = _mm512_maskz_slli_epi64(0xFF, _mm512_maskz_loadu_epi64(m, v + k), 1);
        r.leastLessOne =
            _mm512_maskz_min_epu64(0xFF, r.leastLessOne, _mm512_maskz_sub_epi64(0xFF, key, one));
        r.most = _mm512_maskz_max_epu64(0xFF, r.most, key);
    }
}

__attribute__((target("avx512f"))) void notNegativeWide(WideRange& r, const double* v, int n) {
    for (int k = 0; k < n; k += 8) {
        const __mmask8 m = static_cast<__mmask8>(n - k >= 8 ? 0xFF : (1u << (n - k)) - 1);
        const __m512d x = _mm512_maskz_loadu_pd(m, v + k);
        r.negative |= _mm512_cmp_pd_mask(x, _mm512_setzero_pd(), _CMP_NGE_UQ);
    }
}

__attribute__((target("avx512f"))) MagnitudeRange range(const WideRange& r) {
    alignas(64) std::uint64_t least[8], most[8];
    _mm512_store_si512(least, r.leastLessOne);
    _mm512_store_si512(most, r.most);
    MagnitudeRange m;
    for (int k = 0; k < 8; ++k) {
        m.leastLessOne = std::min(m.leastLessOne, least[k]);
        m.most = std::max(m.most, most[k]);
    }
    return m;
}

__attribute__((target("avx512f"))) bool inFmaDomainWide(const AttractorView& at,
                                                        const ReceiverView& rv) {
    WideRange coordinates = emptyWide(), numerators = emptyWide();
    for (const double* v : {rv.x, rv.y, rv.z})
        addWide(coordinates, v, rv.count);
    for (const double* v : {at.x, at.y, at.z})
        addWide(coordinates, v, at.count);
    addWide(numerators, at.num, at.count);
    notNegativeWide(coordinates, rv.rad, rv.count);
    notNegativeWide(coordinates, at.rad, at.count);
    return rv.contactScale >= 0 && coordinates.negative == 0 &&
           range(coordinates).within(0x1p-448, 0x1p198) &&
           range(numerators).within(0x1p-500, 0x1p500);
}
#endif

bool inFmaDomainPortable(const AttractorView& at, const ReceiverView& rv) {
    MagnitudeRange coordinates, numerators;
    bool radii = rv.contactScale >= 0;
    for (int k = 0; k < rv.count; ++k) {
        coordinates.add(rv.x[k]);
        coordinates.add(rv.y[k]);
        coordinates.add(rv.z[k]);
        radii &= rv.rad[k] >= 0;
    }
    for (int j = 0; j < at.count; ++j) {
        coordinates.add(at.x[j]);
        coordinates.add(at.y[j]);
        coordinates.add(at.z[j]);
        numerators.add(at.num[j]);
        radii &= at.rad[j] >= 0;
    }
    return radii && coordinates.within(0x1p-448, 0x1p198) && numerators.within(0x1p-500, 0x1p500);
}

}  // namespace

bool inFmaDomain(const AttractorView& at, const ReceiverView& rv) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx512f");
    if (wide) return inFmaDomainWide(at, rv);
#endif
    return inFmaDomainPortable(at, rv);
}

const char* kernelName(Kernel k) {
    return entry(k).name;
}

std::optional<Kernel> kernelNamed(std::string_view name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return e.kernel;
    return std::nullopt;
}

bool kernelRuns(Kernel k) {
    if (entry(k).pull == nullptr) return false;
    if (entry(k).fma && !(roundsToNearest() && fmaAssumptionsHold())) return false;
#if defined(__x86_64__)
    switch (k) {
        case Kernel::Portable:
            return true;
        case Kernel::Avx2:
        case Kernel::Avx2Fma:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
        default:
            return __builtin_cpu_supports("avx512f");
    }
#else
    return k == Kernel::Portable;
#endif
}

bool kernelOnDivider(Kernel k) {
    return !entry(k).fma;
}

PullFn kernelFunction(Kernel k) {
    return entry(k).pull;
}

}  // namespace physics
