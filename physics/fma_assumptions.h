// What the FMA sequences of fma_division.h take for granted of the CPU, checked
// on the CPU the program runs on: rounding to nearest, and hardware estimates
// that keep within the error bounds their arguments start from.
#pragma once

namespace physics {

/// Whether the calling thread rounds to nearest (cheap: one read of the
/// rounding control; a pass checks it every time).
bool roundsToNearest();

/// An estimate under test: y[k] for x[k], k < n, n a multiple of 8.
using EstimateFn = void (*)(const double* x, double* y, int n);

struct EstimateBound {
    EstimateFn estimate;
    bool ofRoot;          ///< estimates 1/sqrt x (else 1/x)
    int significandBits;  ///< of its inputs: 52 for doubles, 23 for floats
    double bound;         ///< the relative error it must stay below
    int lowExponent;      ///< the binades of the domain it serves
    int highExponent;
};

/// Whether the estimate keeps its relative error below the bound at both ends
/// of every interval of inputs that share their top 16 significand bits (in
/// the binade [1, 2), and [2, 4) too for a root, whose estimate depends on the
/// exponent's parity), and at both ends of every binade of its domain.
/// Where the two ends of an interval get different estimates it is halved
/// until they agree; an estimate that needs more halving than a few thousand
/// evaluations depends on bits this check does not cover and fails it. For an
/// estimate that does not rise with its input, ends that agree bound every
/// input between them.
bool estimateWithinBound(const EstimateBound& est);

/// The assumptions one by one; an estimate the CPU lacks counts as holding.
struct FmaAssumptions {
    bool nearest = false;  ///< the FMA unit rounds to nearest, ties to even
    bool rcp14 = false;    ///< rcp14 below 2^-14 over the divisor domain
    bool rsqrt14 = false;  ///< rsqrt14 below 2^-14 over the root domain
    bool rcpPs = false;    ///< rcp_ps within 1.5 2^-12 over the four-lane divisor domain
    bool hold() const { return nearest && rcp14 && rsqrt14 && rcpPs; }
};

/// Checks every assumption afresh (a fraction of a millisecond), rounding to
/// nearest meanwhile whatever the caller's rounding mode.
FmaAssumptions checkFmaAssumptions();

/// This process's verdict on the CPU, checked at the first call.
bool fmaAssumptionsHold();

}  // namespace physics
