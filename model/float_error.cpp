#include "float_error.h"

namespace model {

void ThrowOverflow() { throw FloatError(kOverflowText); }
void ThrowInvalid() { throw FloatError(kInvalidText); }
void ThrowZeroDivide() { throw FloatError(kZeroDivideText); }

} // namespace model
