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
};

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
    Avx2,             ///< four lanes with FMA, for CPUs without AVX-512
};
inline constexpr Kernel kAllKernels[] = {
    Kernel::Portable,  Kernel::Avx512,       Kernel::Avx512Markstein,
    Kernel::Avx512Fma, Kernel::Avx512Hybrid, Kernel::Avx512Split,
    Kernel::Avx2};

/// The name `TAVLEN_KERNEL` takes ("portable", "avx512", "avx512-markstein",
/// "avx512-fma", "avx512-hybrid", "avx512-split", "avx2").
const char* kernelName(Kernel k);
std::optional<Kernel> kernelNamed(std::string_view name);

/// Whether this CPU has the instructions the kernel needs.
bool kernelRuns(Kernel k);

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
bool pullAvx2(const AttractorView& at, const ReceiverView& rv, int begin, int end, char* mayTouch);
#endif

}  // namespace physics
