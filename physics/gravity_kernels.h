// The kernels of the gravity pass: each sums the pull of the packed attractors
// on a range of packed receivers. They differ only in how the divisions and
// the square root are carried out, and all give the same bits, so the pass
// may run whichever is fastest on the CPU it finds.
#pragma once

#include <optional>
#include <string_view>

namespace physics {

/// The packed attractors. near2 is a squared distance beyond which no receiver
/// can touch the attractor; row is its table row.
struct AttractorView {
    const double* x;
    const double* y;
    const double* z;
    const double* rad;
    const double* num;
    const double* near2;
    const int* row;
    int count;
};

/// The packed receivers, padded with zeros to a multiple of 16, and where their sums go.
struct ReceiverView {
    const double* x;
    const double* y;
    const double* z;
    const double* rad;
    double* outX;
    double* outY;
    double* outZ;
    int count;            ///< real receivers; those past them are padding
    double contactScale;  ///< `ContactScale`
    double exponent;      ///< `GravExponent`
    bool fmaDomain;       ///< whether the FMA kernels may run (inFmaDomain)
};

/// Whether the operands of every pair lie inside the domains of the FMA
/// sequences, but for distances below 2^-200, which the kernels take to the
/// divider themselves: coordinates of 0 or of magnitude in [2^-448, 2^198],
/// numerators of 0 or in [2^-500, 2^500], radii and contact scale not
/// negative. Elsewhere the FMA kernels hand the work to the divider's.
bool inFmaDomain(const AttractorView& at, const ReceiverView& rv);

/// Receivers [begin, end) against every attractor; `end` may run into the
/// padding up to a multiple of 8. Marks in `mayTouch` the rows of the
/// attractors a real receiver comes near; returns whether a real pair pulled.
using PullFn = bool (*)(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                        char* mayTouch);

enum class Kernel {
    Portable,         ///< one pair at a time, any exponent
    Avx512,           ///< eight lanes, every division and root on the divider
    Avx512Markstein,  ///< one divider reciprocal, three quotients corrected by FMA
    Avx512Fma,        ///< all four quotients and the root by FMA sequences
    Avx512Hybrid,     ///< the root on the divider, the quotients by FMA
    Avx512Split,      ///< the root and 1/r on the divider, the rest by FMA
    Avx512Balance,    ///< the root and the pull on the divider, the rest by FMA
    Avx2,             ///< four lanes on the divider, for CPUs without AVX-512
    Avx2Fma,          ///< four lanes, the root and 1/r on the divider, the rest by FMA
};
inline constexpr Kernel kAllKernels[] = {
    Kernel::Portable,      Kernel::Avx512,       Kernel::Avx512Markstein,
    Kernel::Avx512Fma,     Kernel::Avx512Hybrid, Kernel::Avx512Split,
    Kernel::Avx512Balance, Kernel::Avx2,         Kernel::Avx2Fma};

/// The name `TAVLEN_KERNEL` takes ("portable", "avx512", "avx512-markstein",
/// "avx512-fma", "avx512-hybrid", "avx512-split", "avx512-balance", "avx2", "avx2-fma").
const char* kernelName(Kernel k);
std::optional<Kernel> kernelNamed(std::string_view name);

/// Whether this CPU has the instructions the kernel needs and, for a kernel
/// with FMA sequences, rounds to nearest and passes fmaAssumptionsHold().
bool kernelRuns(Kernel k);

/// Whether the kernel keeps every division and root on the divider.
bool kernelOnDivider(Kernel k);

/// The kernel's entry; the wide kernels hold only for an exponent of 2.
PullFn kernelFunction(Kernel k);

bool pullPortable(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                  char* mayTouch);
#if defined(__x86_64__)
bool pullAvx512(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                char* mayTouch);
bool pullAvx512Markstein(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                         char* mayTouch);
bool pullAvx512Fma(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                   char* mayTouch);
bool pullAvx512Hybrid(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                      char* mayTouch);
bool pullAvx512Split(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                     char* mayTouch);
bool pullAvx512Balance(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                       char* mayTouch);
bool pullAvx2(const AttractorView& at, const ReceiverView& rv, int begin, int end, char* mayTouch);
bool pullAvx2Fma(const AttractorView& at, const ReceiverView& rv, int begin, int end,
                 char* mayTouch);
#endif

}  // namespace physics
