// fpcheck.cpp: compile-time checks of the floating-point model the system relies on.
// The exact predicates assume IEEE 754 binary64 doubles with round-to-nearest.

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");
static_assert(std::numeric_limits<double>::digits == 53, "double must have a 53-bit significand");
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not use wider intermediates");
